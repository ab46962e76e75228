/*
 * Tests the prompt builder, which turns PromptValues into a pair of texts. One is a prose prompt
 * of labelled lines with most values in bold. The other is a JSON text of the same values, with
 * the three attire values grouped under one key and then re-indented. Each data row states only
 * how it differs from the empty-form texts, using Replaced. promptPair checks BuildPromptPair
 * together with PromptText and PromptJsonText, so all three must agree. Further cases cover the
 * plastic-toy sentence added when the typed style contains pvc, the compact document before
 * re-indenting, and a lone surrogate.
 */
#include "form/Accessories.h"
#include "prompt/PromptBuilder.h"

#include "support/ExpectedPrompt.h"

#include <QTest>

using namespace Qt::StringLiterals;
using support::EmptyFormJson;
using support::EmptyFormPrompt;
using vesmira::PromptValues;

// Registers PromptValues so it can serve as a QTest data column.
Q_DECLARE_METATYPE(vesmira::PromptValues)

namespace {

// A fresh form as a Generate press reads it: placeholders in every field that gets one.
PromptValues EmptyForm() {
    // gender, age, profession, accessories and typedStyle stay empty here. The expected texts show
    // that the builder itself prints unspecified for the first four.
    PromptValues v;
    v.style = u"DEFAULT"_s;
    v.race = v.face = v.hairStyle = v.hairColor = v.eyeColor = v.bodyPose = v.handPose = v.attireGeneral =
        v.attireHead = v.footwear = v.environment = u"unspecified"_s;
    v.rendering = v.negative = u"DEFAULT"_s;
    return v;
}

// The all-empty texts with only the given lines replaced, so a row shows just what it changes.
QString Replaced(QString text, const QList<std::pair<QString, QString>>& replacements) {
    // Each pair replaces only the first match, in order, so a later pair sees the text after the
    // earlier ones. A text that is not found stops the run, rather than letting a row pass with
    // nothing changed.
    for (const auto& [from, to] : replacements) {
        if (!text.contains(from)) {
            qFatal("test table names a text that is not there: %s", qPrintable(from));
        }
        // indexOf picks the first match, whereas replace(from, to) would change every copy, and
        // many lines share texts like **unspecified**.
        text.replace(text.indexOf(from), from.size(), to);
    }
    return text;
}

} // namespace

class TestPromptBuilder : public QObject {
    Q_OBJECT

private slots:
    void promptPair_data() {
        QTest::addColumn<PromptValues>("values");
        QTest::addColumn<QString>("prompt");
        QTest::addColumn<QString>("json");

        QTest::newRow("all empty") << EmptyForm() << EmptyFormPrompt << EmptyFormJson;

        {
            PromptValues v = EmptyForm();
            // Typing DEFAULT by hand gives exactly the empty-form texts, and no plastic-toy
            // sentence is added.
            v.typedStyle = v.style = v.rendering = v.negative = u"DEFAULT"_s;
            QTest::newRow("DEFAULT typed") << v << EmptyFormPrompt << EmptyFormJson;
        }
        {
            PromptValues v = EmptyForm();
            v.gender = u"Female"_s;
            // Gender follows the race value after a single blank. Age, in the next row, follows
            // after a comma instead.
            QTest::newRow("only gender")
                << v
                << Replaced(EmptyFormPrompt, {{u"**unspecified**\n\nFace"_s, u"**unspecified** **Female**\n\nFace"_s}})
                << Replaced(EmptyFormJson, {{u"\"gender\": \"unspecified\""_s, u"\"gender\": \"Female\""_s}});
        }
        {
            PromptValues v = EmptyForm();
            v.age = u"Adult"_s;
            QTest::newRow("only age")
                << v
                << Replaced(EmptyFormPrompt, {{u"**unspecified**\n\nFace"_s, u"**unspecified**, **Adult**\n\nFace"_s}})
                << Replaced(EmptyFormJson, {{u"\"age\": \"unspecified\""_s, u"\"age\": \"Adult\""_s}});
        }
        {
            // This row starts from a default PromptValues rather than EmptyForm, so every field
            // the texts use is set here.
            PromptValues v;
            v.typedStyle = v.style = u"Anime cinematic"_s;
            v.race = u"Elf"_s;
            v.gender = u"Male"_s;
            v.age = u"Senior"_s;
            v.profession = u"Scientist (futuristic)"_s;
            // With no custom text, the summary is just the ticked names joined by a comma and a
            // blank: Ring, Scarf.
            v.accessories = vesmira::AccessoriesSummary({u"Ring"_s, u"Scarf"_s}, QString());
            v.face = u"Serene"_s;
            v.hairStyle = u"Bob cut"_s;
            v.hairColor = u"Silver"_s;
            v.eyeColor = u"Hazel"_s;
            v.bodyPose = u"Sitting"_s;
            v.handPose = u"Hands in lap"_s;
            v.attireGeneral = u"Robes"_s;
            v.attireHead = u"None"_s;
            v.footwear = u"Sandals"_s;
            v.environment = u"Library"_s;
            // Rendering and negative appear in the prompt without bold, unlike the other values.
            v.rendering = u"Neon glow"_s;
            v.negative = u"Avoid low-res"_s;
            QTest::newRow("all optional pieces")
                << v
                << u"Style & Subject Core: **Anime cinematic** style character portrait of a **Elf** **Male**, "
                   u"**Senior**, **Scientist (futuristic)**, **Ring, Scarf**\n"
                   u"\n"
                   u"Face expression: **Serene**\n"
                   u"Hair style: **Bob cut** style\n"
                   u"Hair color: highly detailed **Silver** hair\n"
                   u"Eye color: beautiful expressive **Hazel** eyes.\n"
                   u"\n"
                   u"Body pose/activity: The character **Sitting**\n"
                   u"Hand pose/activity: **Hands in lap**\n"
                   u"\n"
                   u"Base Outfit: **Robes**\n"
                   u"Head Outfit: **None**\n"
                   u"Feet Outfit: Wearing **Sandals** on the feet\n"
                   u"\n"
                   u"Background/Scene/Environment: **Library**\n"
                   u"\n"
                   u"Color & Rendering: Neon glow\n"
                   u"\n"
                   u"Negative Prompt: Avoid low-res"_s
                << u"{\n"
                   u"  \"style\": \"Anime cinematic\",\n"
                   u"  \"race\": \"Elf\",\n"
                   u"  \"gender\": \"Male\",\n"
                   u"  \"age\": \"Senior\",\n"
                   u"  \"profession\": \"Scientist (futuristic)\",\n"
                   u"  \"accessories\": \"Ring, Scarf\",\n"
                   u"  \"face\": \"Serene\",\n"
                   u"  \"hairStyle\": \"Bob cut\",\n"
                   u"  \"hairColor\": \"Silver\",\n"
                   u"  \"eyeColor\": \"Hazel\",\n"
                   u"  \"bodyPose\": \"Sitting\",\n"
                   u"  \"handPose\": \"Hands in lap\",\n"
                   u"  \"attire\": {\n"
                   u"    \"general\": \"Robes\",\n"
                   u"    \"head\": \"None\",\n"
                   u"    \"footwear\": \"Sandals\"\n"
                   u"  },\n"
                   u"  \"environment\": \"Library\",\n"
                   u"  \"rendering\": \"Neon glow\",\n"
                   u"  \"negative\": \"Avoid low-res\"\n"
                   u"}"_s;
        }
        {
            PromptValues v = EmptyForm();
            // Four ticked names plus custom text are cut to the first three, which drops Mask and
            // the custom Hat and Cane.
            v.accessories =
                vesmira::AccessoriesSummary({u"Spectacles"_s, u"Ring"_s, u"Watch"_s, u"Mask"_s}, u"Hat, Cane"_s);
            QTest::newRow("accessories over the cap")
                << v
                << Replaced(EmptyFormPrompt,
                            {{u"**unspecified**\n\nFace"_s, u"**unspecified**, **Spectacles, Ring, Watch**\n\nFace"_s}})
                << Replaced(EmptyFormJson, {{u"\"accessories\": \"unspecified\""_s,
                                             u"\"accessories\": \"Spectacles, Ring, Watch\""_s}});
        }
        {
            PromptValues v = EmptyForm();
            // pvc in any letter case, anywhere in the typed style, adds the plastic-toy sentence
            // after the Negative Prompt line, separated by a blank line.
            v.typedStyle = v.style = u"Glossy Pvc finish"_s;
            QTest::newRow("pvc in mixed case")
                << v
                << Replaced(EmptyFormPrompt,
                            {{u"**DEFAULT**"_s, u"**Glossy Pvc finish**"_s},
                             {u"Prompt: DEFAULT"_s,
                              u"Prompt: DEFAULT\n\nReinforces the look of a hard, manufactured plastic toy with sharp "
                              u"edges and stylized details."_s}})
                << Replaced(EmptyFormJson, {{u"\"style\": \"DEFAULT\""_s, u"\"style\": \"Glossy Pvc finish\""_s}});
        }
        {
            PromptValues v = EmptyForm();
            v.typedStyle = v.style = u"PVC"_s;
            QTest::newRow("pvc alone in capitals")
                << v
                << Replaced(EmptyFormPrompt,
                            {{u"**DEFAULT**"_s, u"**PVC**"_s},
                             {u"Prompt: DEFAULT"_s, u"Prompt: DEFAULT\n\n"_s + vesmira::PlasticToySentence}})
                << Replaced(EmptyFormJson, {{u"\"style\": \"DEFAULT\""_s, u"\"style\": \"PVC\""_s}});
        }
        {
            PromptValues v = EmptyForm();
            // Separated letters do not count; the match needs pvc as a single run.
            v.typedStyle = v.style = u"p v c toy"_s;
            QTest::newRow("p v c apart does not match")
                << v << Replaced(EmptyFormPrompt, {{u"**DEFAULT**"_s, u"**p v c toy**"_s}})
                << Replaced(EmptyFormJson, {{u"\"style\": \"DEFAULT\""_s, u"\"style\": \"p v c toy\""_s}});
        }
        {
            // style holds pvc but typedStyle is empty, so no sentence is added, though the style
            // still shows in bold.
            PromptValues v = EmptyForm();
            v.style = u"pvc"_s; // only the typed style counts
            QTest::newRow("pvc in the style read but not typed")
                << v << Replaced(EmptyFormPrompt, {{u"**DEFAULT**"_s, u"**pvc**"_s}})
                << Replaced(EmptyFormJson, {{u"\"style\": \"DEFAULT\""_s, u"\"style\": \"pvc\""_s}});
        }
        {
            PromptValues v = EmptyForm();
            // The prompt inserts values as they are, so ** becomes six asterisks in a row. The
            // JSON escapes quotes and backslashes and keeps 42 and true as strings.
            v.face = u"**"_s;
            v.hairStyle = u"say \"cheese\""_s;
            v.hairColor = u"back\\slash"_s;
            v.environment = u"Room: 2, floor: {3}"_s;
            v.rendering = u"High detail, global illumination"_s;
            v.profession = u"42"_s;
            v.attireHead = u"true"_s;
            QTest::newRow("quotes, backslashes, commas and colons")
                << v
                << Replaced(EmptyFormPrompt,
                            {{u"**unspecified**\n\nFace"_s, u"**unspecified**, **42**\n\nFace"_s},
                             {u"Face expression: **unspecified**"_s, u"Face expression: ******"_s},
                             {u"Hair style: **unspecified**"_s, u"Hair style: **say \"cheese\"**"_s},
                             {u"detailed **unspecified**"_s, u"detailed **back\\slash**"_s},
                             {u"Head Outfit: **unspecified**"_s, u"Head Outfit: **true**"_s},
                             {u"Environment: **unspecified**"_s, u"Environment: **Room: 2, floor: {3}**"_s},
                             {u"Rendering: DEFAULT"_s, u"Rendering: High detail, global illumination"_s}})
                << Replaced(
                       EmptyFormJson,
                       {{u"\"profession\": \"unspecified\""_s, u"\"profession\": \"42\""_s},
                        {u"\"face\": \"unspecified\""_s, u"\"face\": \"**\""_s},
                        {u"\"hairStyle\": \"unspecified\""_s, u"\"hairStyle\": \"say \\\"cheese\\\"\""_s},
                        {u"\"hairColor\": \"unspecified\""_s, u"\"hairColor\": \"back\\\\slash\""_s},
                        {u"\"head\": \"unspecified\""_s, u"\"head\": \"true\""_s},
                        {u"\"environment\": \"unspecified\""_s, u"\"environment\": \"Room: 2, floor: {3}\""_s},
                        {u"\"rendering\": \"DEFAULT\""_s, u"\"rendering\": \"High detail, global illumination\""_s}});
        }
        {
            PromptValues v = EmptyForm();
            // Non-ASCII letters and the emoji are written unescaped in the JSON as well as in the
            // prompt.
            v.race = u"Élfe"_s;
            v.gender = u"Женщина"_s;
            v.eyeColor = u"緑"_s;
            v.footwear = u"Stiefel 👢"_s;
            QTest::newRow("non-ASCII letters")
                << v
                << Replaced(EmptyFormPrompt, {{u"**unspecified**\n\nFace"_s, u"**Élfe** **Женщина**\n\nFace"_s},
                                              {u"expressive **unspecified**"_s, u"expressive **緑**"_s},
                                              {u"Wearing **unspecified**"_s, u"Wearing **Stiefel 👢**"_s}})
                << Replaced(EmptyFormJson, {{u"\"race\": \"unspecified\""_s, u"\"race\": \"Élfe\""_s},
                                            {u"\"gender\": \"unspecified\""_s, u"\"gender\": \"Женщина\""_s},
                                            {u"\"eyeColor\": \"unspecified\""_s, u"\"eyeColor\": \"緑\""_s},
                                            {u"\"footwear\": \"unspecified\""_s, u"\"footwear\": \"Stiefel 👢\""_s}});
        }
    }

    void promptPair() {
        QFETCH(PromptValues, values);
        QFETCH(QString, prompt);
        QFETCH(QString, json);

        // The pair and the two single builders must give the same texts.
        const vesmira::PromptPair pair = vesmira::BuildPromptPair(values);
        QCOMPARE(pair.prompt, prompt);
        QCOMPARE(pair.json, json);
        QCOMPARE(vesmira::PromptText(values), prompt);
        QCOMPARE(vesmira::PromptJsonText(values), json);
    }

    // The capitals row compares against the constant itself, so this length check is what catches
    // a change to the sentence; the mixed-case row spells the sentence out.
    void plasticToySentenceLength() { QCOMPARE(vesmira::PlasticToySentence.size(), 94); }

    // The compact document the re-indenter starts from: keys in the order set, "attire" nested.
    void compactDocument() {
        // Keys come out in the order the builder sets them, not sorted, and without any blanks.
        QCOMPARE(QString::fromStdString(vesmira::PromptJson(EmptyForm()).dump()),
                 u"{\"style\":\"DEFAULT\",\"race\":\"unspecified\",\"gender\":\"unspecified\",\"age\":\"unspecified\","
                 u"\"profession\":\"unspecified\",\"accessories\":\"unspecified\",\"face\":\"unspecified\","
                 u"\"hairStyle\":\"unspecified\",\"hairColor\":\"unspecified\",\"eyeColor\":\"unspecified\","
                 u"\"bodyPose\":\"unspecified\",\"handPose\":\"unspecified\",\"attire\":{\"general\":\"unspecified\","
                 u"\"head\":\"unspecified\",\"footwear\":\"unspecified\"},\"environment\":\"unspecified\","
                 u"\"rendering\":\"DEFAULT\",\"negative\":\"DEFAULT\"}"_s);
    }

    // A lone surrogate (a broken paste) must not make the JSON writer throw on Generate.
    void loneSurrogateDoesNotThrow() {
        PromptValues v = EmptyForm();
        // 0xD800 is a high surrogate with no low surrogate after it, so the text is not valid
        // UTF-16.
        v.face = u"a"_s + QChar(0xD800) + u"b"_s;
        // Only the text before the bad unit is checked; what becomes of the surrogate itself is
        // left open.
        QVERIFY(vesmira::BuildPromptPair(v).json.contains(u"\"face\": \"a"_s));
    }
};

QTEST_GUILESS_MAIN(TestPromptBuilder)
#include "tst_promptbuilder.moc"
