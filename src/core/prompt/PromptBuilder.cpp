/*
 * Builds both outputs of a Generate press from one PromptValues: a labelled multi-line prompt and
 * a JSON document laid out for reading. In the prompt, gender, age, profession and accessories
 * join the first line only when not blank, while the JSON writes "unspecified" for them. Every
 * other value is used exactly as given. PromptJsonText dumps the ordered document compactly and
 * re-indents it with PrettyJSON, and BuildPromptPair makes both texts from the same values.
 */
#include "prompt/PromptBuilder.h"

#include "prompt/PrettyJson.h"
#include "text/Text.h"
#include "text/TextJoin.h"

#include <QStringList>

namespace vesmira {

namespace {

// An optional piece of the first line: left out when the value is empty.
void AppendOptional(QString& line, QStringView lead, const QString& value) {
    const QString trimmed = Trim(value);
    if (!trimmed.isEmpty()) {
        // For example, lead ", **" with value " 30 " appends ", **30**".
        line += lead % trimmed % u"**";
    }
}

QString OrUnspecified(const QString& value) {
    const QString trimmed = Trim(value);
    // A value of "" or "   " gives "unspecified"; " elf " gives "elf".
    return trimmed.isEmpty() ? UnspecifiedPlaceholder : trimmed;
}

std::string Utf8(const QString& text) {
    // nlohmann keeps strings as std::string, and toStdString gives the UTF-8 bytes.
    return text.toStdString();
}

} // namespace

QString PromptText(const PromptValues& v) {
    // Style and race are never left out, unlike the pieces appended below.
    QString first = u"Style & Subject Core: **" % v.style % u"** style character portrait of a **" % v.race % u"**";
    AppendOptional(first, u" **", v.gender);
    AppendOptional(first, u", **", v.age);
    AppendOptional(first, u", **", v.profession);
    AppendOptional(first, u", **", v.accessories);

    // The empty entries become blank lines between groups once the list is joined.
    const QStringList lines{
        first,
        QString(),
        u"Face expression: **" % v.face % u"**",
        u"Hair style: **" % v.hairStyle % u"** style",
        u"Hair color: highly detailed **" % v.hairColor % u"** hair",
        u"Eye color: beautiful expressive **" % v.eyeColor % u"** eyes.",
        QString(),
        u"Body pose/activity: The character **" % v.bodyPose % u"**",
        u"Hand pose/activity: **" % v.handPose % u"**",
        QString(),
        u"Base Outfit: **" % v.attireGeneral % u"**",
        u"Head Outfit: **" % v.attireHead % u"**",
        u"Feet Outfit: Wearing **" % v.footwear % u"** on the feet",
        QString(),
        u"Background/Scene/Environment: **" % v.environment % u"**",
        QString(),
        u"Color & Rendering: " % v.rendering,
        QString(),
        u"Negative Prompt: " % v.negative,
    };

    QString text = JoinStrings(lines, LineEnding);

    // Tested on the style as typed, so the "DEFAULT" placeholder can never set it off.
    if (LowerCase(Trim(v.typedStyle)).contains(u"pvc", Qt::CaseInsensitive)) {
        // Two line endings leave one blank line before the sentence.
        text += LineEnding % LineEnding % PlasticToySentence;
    }
    // Removes white space a value brings to either end, such as trailing blanks in the negative
    // text.
    return Trim(text);
}

nlohmann::ordered_json PromptJson(const PromptValues& v) {
    // Because ordered_json keeps keys in insertion order, the output follows the order written
    // here rather than sorting the keys alphabetically.
    nlohmann::ordered_json doc = nlohmann::ordered_json::object();
    doc["style"] = Utf8(v.style);
    doc["race"] = Utf8(v.race);
    doc["gender"] = Utf8(OrUnspecified(v.gender));
    doc["age"] = Utf8(OrUnspecified(v.age));
    doc["profession"] = Utf8(OrUnspecified(v.profession));
    doc["accessories"] = Utf8(OrUnspecified(v.accessories));
    doc["face"] = Utf8(v.face);
    doc["hairStyle"] = Utf8(v.hairStyle);
    doc["hairColor"] = Utf8(v.hairColor);
    doc["eyeColor"] = Utf8(v.eyeColor);
    doc["bodyPose"] = Utf8(v.bodyPose);
    doc["handPose"] = Utf8(v.handPose);

    nlohmann::ordered_json attire = nlohmann::ordered_json::object();
    attire["general"] = Utf8(v.attireGeneral);
    attire["head"] = Utf8(v.attireHead);
    attire["footwear"] = Utf8(v.footwear);
    doc["attire"] = std::move(attire);

    doc["environment"] = Utf8(v.environment);
    doc["rendering"] = Utf8(v.rendering);
    doc["negative"] = Utf8(v.negative);
    return doc;
}

QString PromptJsonText(const PromptValues& values) {
    // dump() with no indent gives compact text, and TextFromUtf8 keeps a leading U+FEFF in a
    // value.
    return PrettyJSON(TextFromUtf8(PromptJson(values).dump()));
}

PromptPair BuildPromptPair(const PromptValues& values) {
    PromptPair pair;
    pair.prompt = PromptText(values);
    pair.json = PromptJsonText(values);
    return pair;
}

} // namespace vesmira
