#pragma once

#include <cstdint>

// The numbers by which descriptions name a setting's choice, and the widget properties in which the layer keeps
// what Qt has no place for. Each is named here once.
namespace platform {

// Type: the kind of window. Every window of the program is an ordinary top-level document window.
namespace WindowType {
inline constexpr std::int64_t Document = 0;
}

// DefaultLocation: where a window opens.
namespace DefaultLocation {
inline constexpr std::int64_t MainScreenCentre = 2;
}

// TextAlignment of a label or text field.
namespace TextAlignment {
inline constexpr std::int64_t Default = 0;
inline constexpr std::int64_t Left = 1;
inline constexpr std::int64_t Centre = 2;
inline constexpr std::int64_t Right = 3;
} // namespace TextAlignment

// VisualState of a check box.
namespace VisualState {
inline constexpr std::int64_t Unchecked = 0;
inline constexpr std::int64_t Checked = 1;
inline constexpr std::int64_t Indeterminate = 2;
} // namespace VisualState

// Keys of the widget properties the layer sets on controls.
namespace PropertyKey {
// The control's TabIndex; the window orders the focus chain by it.
inline constexpr char TabIndex[] = "tabIndex";
// Buttons the window presses for Return and for Escape.
inline constexpr char DefaultButton[] = "defaultButton";
inline constexpr char CancelButton[] = "cancelButton";
// The control's edge locks and its place at design size (ContentArea::Anchor).
inline constexpr char Anchor[] = "vesmiraAnchor";
} // namespace PropertyKey

} // namespace platform
