#pragma once
// A fixture for the core include check: eight includes reach outside the core, the rest are allowed. Kept in
// these two groups, unsorted.
// clang-format off
#include "text/Own.h"
#include <QString>
#include <QtCore>
#include <QtCore/QStringView>
#include <qbytearray.h>
#include <nlohmann/json.hpp>
#include <cstring>
#include <queue>
#include <string>

#include "../../../../src/gui/platform/Window.h"
#include <QWidget>
#include <QtGui>
#include <QtWidgets/QPushButton>
#include <hunspell.hxx>
#include <X11/Xlib.h>
#include <QtCore/../QtGui/QImage>
#include <private/qwidget_p.h>
