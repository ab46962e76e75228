#pragma once

#include "platform/ControlDescription.h"
#include "platform/Controls.h"

#include <QString>

#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

// A window's controls are one layout table, a row per control in tab order, written as an X-macro whose rows
// begin X(tab, name, Kind, Event, ...). Kind is a control kind of the platform namespace; Event is the one event
// the window handles for the control (None, Pressed or MouseDown), bound to the window's handler named after the
// control and the event (btnGenerate_Pressed). The rest of a row is the window's own. The window's typed
// accessors (VESMIRA_CONTROL_ACCESSOR) and the rows its creation steps hand to Window::createControls both come
// from that one table.
namespace platform {

// One step of the colour rule: a text or background colour set before the description is applied.
struct ColorStep {
    enum Role { Text, Background } role;
    ColorGroup colors;
};

// The colours a kind gets when its window names none of its own.
template <typename Kind> std::vector<ColorStep> StandardColours() {
    if constexpr (std::is_same_v<Kind, Label>)
        return {{ColorStep::Text, ColorGroup::Black()}};
    else if constexpr (std::is_same_v<Kind, TextField> || std::is_same_v<Kind, TextArea>)
        return {{ColorStep::Background, ColorGroup::White()}, {ColorStep::Text, ColorGroup::Black()}};
    else
        return {};
}

// One control as the creation routine makes it.
struct ControlRow {
    QString name;
    std::function<QWidget*()> make;
    // Set before the description, a background colour before a text colour.
    std::vector<ColorStep> colours;
    // A kind's own step before the description (an image viewer's picture), if any.
    std::function<void(QWidget*)> prepare;
    ControlDescription description;
    // Binds the row's event to the window's handler, if the row has one.
    std::function<void(QWidget*)> bind;
};

template <typename Kind>
ControlRow MakeRow(QString name, ControlDescription description, std::function<void(QWidget*)> bind,
                   std::vector<ColorStep> colours = StandardColours<Kind>(),
                   std::function<void(QWidget*)> prepare = nullptr) {
    return {.name = std::move(name),
            .make = [] { return new Kind(); },
            .colours = std::move(colours),
            .prepare = std::move(prepare),
            .description = std::move(description),
            .bind = std::move(bind)};
}

} // namespace platform

// The typed accessor of one row: it looks the control up by its name on every call.
#define VESMIRA_CONTROL_ACCESSOR(tab, name, Kind, ...)                                                                 \
    platform::Kind* name() const {                                                                                     \
        return controlAs<platform::Kind>(QStringLiteral(#name));                                                       \
    }

// The binding of one row's event, for MakeRow inside a member of the window class.
#define VESMIRA_BINDING(WindowClass, name, Event) VESMIRA_BINDING_##Event(WindowClass, name)
#define VESMIRA_BINDING_None(WindowClass, name) nullptr
#define VESMIRA_BINDING_Pressed(WindowClass, name)                                                                     \
    [this](QWidget* control) { bindPressed(control, &WindowClass::name##_Pressed); }
#define VESMIRA_BINDING_MouseDown(WindowClass, name)                                                                   \
    [this](QWidget* control) { bindMouseDown(control, &WindowClass::name##_MouseDown); }
