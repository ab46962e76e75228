#pragma once

#include <QString>

#include <nlohmann/json.hpp>

namespace vesmira {

// Put in place of an empty style, rendering or negative field.
inline const QString DefaultPlaceholder = QStringLiteral("DEFAULT");
// Put in place of every other empty field.
inline const QString UnspecifiedPlaceholder = QStringLiteral("unspecified");
// Follows the prompt when the typed style asks for a PVC look.
inline const QString PlasticToySentence =
    QStringLiteral("Reinforces the look of a hard, manufactured plastic toy with sharp edges and stylized details.");

// The form as one Generate press reads it. typedStyle, gender, age, profession and accessories carry no
// placeholder (empty when not set); every other value already holds its placeholder when its field is empty.
struct PromptValues {
    QString typedStyle;
    QString style;
    QString race;
    QString gender;
    QString age;
    QString profession;
    QString accessories;
    QString face;
    QString hairStyle;
    QString hairColor;
    QString eyeColor;
    QString bodyPose;
    QString handPose;
    QString attireGeneral;
    QString attireHead;
    QString footwear;
    QString environment;
    QString rendering;
    QString negative;
};

// The labelled, multi-line prompt text.
QString PromptText(const PromptValues& values);

// The prompt as a JSON document: sixteen keys, the three outfit values nested under "attire".
nlohmann::ordered_json PromptJson(const PromptValues& values);

// The document's compact text laid out for reading.
QString PromptJsonText(const PromptValues& values);

// Both texts of one press, always made together from the same values.
struct PromptPair {
    QString prompt;
    QString json;
};

PromptPair BuildPromptPair(const PromptValues& values);

} // namespace vesmira
