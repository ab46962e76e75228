/*
 * Defines two fixed QString constants in the support namespace: the prompt text and the JSON text
 * for a form left entirely empty. Being inline variables in a header, each is one shared object
 * however many test files include it. Each constant is built from adjacent u"" pieces, and the _s
 * suffix on the last piece applies to the whole joined literal, giving one QString.
 */
#pragma once

#include <QString>

// The prompt text and the JSON text of a form with every field empty: each part holds its placeholder.
namespace support {

using namespace Qt::StringLiterals;

// Blank lines split the prompt into groups. Form fields appear as **unspecified** and the style as
// **DEFAULT**, while rendering and negative show a bare DEFAULT. Only one placeholder follows
// "portrait of a", although the JSON holds race, gender, age, profession and accessories
// separately. There is no newline after the last line.
inline const QString EmptyFormPrompt =
    u"Style & Subject Core: **DEFAULT** style character portrait of a **unspecified**\n"
    u"\n"
    u"Face expression: **unspecified**\n"
    u"Hair style: **unspecified** style\n"
    u"Hair color: highly detailed **unspecified** hair\n"
    u"Eye color: beautiful expressive **unspecified** eyes.\n"
    u"\n"
    u"Body pose/activity: The character **unspecified**\n"
    u"Hand pose/activity: **unspecified**\n"
    u"\n"
    u"Base Outfit: **unspecified**\n"
    u"Head Outfit: **unspecified**\n"
    u"Feet Outfit: Wearing **unspecified** on the feet\n"
    u"\n"
    u"Background/Scene/Environment: **unspecified**\n"
    u"\n"
    u"Color & Rendering: DEFAULT\n"
    u"\n"
    u"Negative Prompt: DEFAULT"_s;

// Keys use two-space indentation in a fixed order. The three attire parts nest under "attire", and
// no newline follows the closing brace.
inline const QString EmptyFormJson = u"{\n"
                                     u"  \"style\": \"DEFAULT\",\n"
                                     u"  \"race\": \"unspecified\",\n"
                                     u"  \"gender\": \"unspecified\",\n"
                                     u"  \"age\": \"unspecified\",\n"
                                     u"  \"profession\": \"unspecified\",\n"
                                     u"  \"accessories\": \"unspecified\",\n"
                                     u"  \"face\": \"unspecified\",\n"
                                     u"  \"hairStyle\": \"unspecified\",\n"
                                     u"  \"hairColor\": \"unspecified\",\n"
                                     u"  \"eyeColor\": \"unspecified\",\n"
                                     u"  \"bodyPose\": \"unspecified\",\n"
                                     u"  \"handPose\": \"unspecified\",\n"
                                     u"  \"attire\": {\n"
                                     u"    \"general\": \"unspecified\",\n"
                                     u"    \"head\": \"unspecified\",\n"
                                     u"    \"footwear\": \"unspecified\"\n"
                                     u"  },\n"
                                     u"  \"environment\": \"unspecified\",\n"
                                     u"  \"rendering\": \"DEFAULT\",\n"
                                     u"  \"negative\": \"DEFAULT\"\n"
                                     u"}"_s;

} // namespace support
