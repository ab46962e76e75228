#pragma once
// A fixture for the core include check: four includes reach outside the core, the rest are allowed.
#include "text/Own.h"
#include <QString>
#include <QtCore/QStringView>
#include <qbytearray.h>
#include <nlohmann/json.hpp>
#include <queue>
#include <string>

#include "../../../../src/gui/platform/Window.h"
#include <QWidget>
#include <QtGui>
#include <QtWidgets/QPushButton>
