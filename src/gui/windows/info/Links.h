#pragma once

#include <QString>

// The two web addresses the About window hands to the browser.
namespace Links {

// The maker's web site; the About window's link label shows its host.
inline const QString WebSite = QStringLiteral("http://www.dorvanesoftware.com");
inline const QString WebSiteLabel = QStringLiteral("www.dorvanesoftware.com");

// The identifier of the maker's donation button at the payment service. Replace it with the real one
// before a release.
inline const QString DonationButtonId = QStringLiteral("VESMIRA-DONATE");

// The payment service's donation page for that button.
inline const QString DonationPage =
    QStringLiteral("https://www.paypal.com/donate/?hosted_button_id=") + DonationButtonId;

} // namespace Links
