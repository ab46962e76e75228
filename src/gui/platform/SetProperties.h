#pragma once

#include "platform/ControlDescription.h"

class QWidget;

namespace platform {

// Applies a description's entries in stored order to a control or, for a Window, to its window settings. Settings
// the description does not name keep their values. A few settings are accepted and ignored: the values this
// program gives them are what Qt does anyway (listed in SetProperties.cpp).
void SetProperties(QWidget* target, const ControlDescription& description);

} // namespace platform
