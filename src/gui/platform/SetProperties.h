#pragma once

#include "platform/ControlDescription.h"

class QWidget;

namespace platform {

// Applies a description's entries in stored order to a control or, for a Window, to its window settings. Settings
// the description does not name keep their values. The original platform's own settings are accepted and change
// nothing here.
void SetProperties(QWidget* target, const ControlDescription& description);

} // namespace platform
