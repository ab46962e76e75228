#pragma once
// A fixture for the core include check: fourteen includes reach outside the core, the rest are allowed. Kept in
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
#include "text/Own.h"

#include "../../../../../src/gui/platform/Window.h"
#include <QWidget>
#include <QtGui>
#include <QtWidgets/QPushButton>
#include <hunspell.hxx>
#include <X11/Xlib.h>
#include <QtCore/../QtGui/QImage>
#include <private/qwidget_p.h>
#define FIXTURE_HEADER <QtWidgets/QLabel>
#include FIXTURE_HEADER
#include "helper.inc"
#/**/include <QtGui/QFont>
%:include <QtGui/QColor>
#include \
<QtGui/QPen>
#include <bits/stl_vector.h>
