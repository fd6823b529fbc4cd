// Build-time picture tool: writes one language's copy of a picture with text.
//
// The template is an SVG in Chinese. Each <text> to translate carries
// data-width, the room its text may take (user units); its Chinese content is
// the source text looked up in the compiled translation under the given
// context. A translation wider than its room is set smaller, down to
// data-min-size (default 80 % of the font size); a text with data-lines="2"
// may instead break into two lines, data-line-height apart (default 1.2 em),
// the first staying on the template's baseline. Texts without data-width are
// language-free (digits, key names) and stay as they are.
//
// A missing translation, a text that does not fit, or Chinese text left
// unmarked fails the run: no language silently shows another's words.
//
// usage: kp-svgtr <template.svg> <Translation_xx.qm> <context> <xx> <out.svg>
#include <QDomDocument>
#include <QFile>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHash>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTranslator>
#include <cmath>
#include <cstdio>

namespace {

QStringList errors;

void fail(const QString& message) { errors << message; }

// An attribute set on the element or inherited from an enclosing group.
QString inherited(const QDomElement& element, const QString& name) {
    for (QDomNode n = element; n.isElement(); n = n.parentNode()) {
        const QDomElement e = n.toElement();
        if (e.hasAttribute(name))
            return e.attribute(name);
    }
    return QString();
}

bool hasChinese(const QString& text) {
    static const QRegularExpression han(QStringLiteral("[\\x{3000}-\\x{303F}\\x{4E00}-\\x{9FFF}\\x{FF00}-\\x{FFEF}]"));
    return han.match(text).hasMatch();
}

// Width of a line as QtSvg draws it: the font size in user units is taken as
// pixels. Measured at 100 px and scaled, as small sizes round their advances.
struct Measure {
    QFont font;
    qreal operator()(const QString& text, qreal size) const {
        return QFontMetricsF(font).horizontalAdvance(text) * size / 100.0;
    }
};

QString number(qreal v) { return QString::number(std::round(v * 10.0) / 10.0); }

// The break into two lines whose longer line is shortest.
QStringList bestBreak(const QString& text, const Measure& width, qreal size) {
    QStringList best;
    qreal bestWidth = 0;
    for (int i = text.indexOf(' '); i > 0; i = text.indexOf(' ', i + 1)) {
        const QStringList lines{text.left(i).trimmed(), text.mid(i + 1).trimmed()};
        if (lines[0].isEmpty() || lines[1].isEmpty())
            continue;
        const qreal w = qMax(width(lines[0], size), width(lines[1], size));
        if (best.isEmpty() || w < bestWidth) {
            best = lines;
            bestWidth = w;
        }
    }
    return best;
}

void setText(QDomDocument& doc, QDomElement& text, const QString& content) {
    while (text.hasChildNodes())
        text.removeChild(text.firstChild());
    text.appendChild(doc.createTextNode(content));
}

// Fits one translated text into its room, or says why it cannot.
void place(QDomDocument& doc, QDomElement text, const QString& translation, const QString& source) {
    bool ok = false;
    const qreal room = text.attribute(QStringLiteral("data-width")).toDouble(&ok);
    const qreal size = inherited(text, QStringLiteral("font-size")).toDouble();
    const QString family = inherited(text, QStringLiteral("font-family"));
    if (!ok || room <= 0 || size <= 0 || family.isEmpty()) {
        fail(QStringLiteral("\"%1\": needs a data-width, a font-size and a font-family").arg(source));
        return;
    }
    const qreal minSize = text.hasAttribute(QStringLiteral("data-min-size"))
                              ? text.attribute(QStringLiteral("data-min-size")).toDouble()
                              : size * 0.8;
    const bool mayWrap = text.attribute(QStringLiteral("data-lines")) == QLatin1String("2");
    const qreal lineHeight = text.hasAttribute(QStringLiteral("data-line-height"))
                                 ? text.attribute(QStringLiteral("data-line-height")).toDouble()
                                 : size * 1.2;
    Measure width{QFont(family)};
    width.font.setPixelSize(100);
    const QString weight = inherited(text, QStringLiteral("font-weight"));
    width.font.setWeight(weight == QLatin1String("bold") || weight.toInt() >= 600 ? QFont::Bold : QFont::Normal);
    for (const char* a : {"data-width", "data-min-size", "data-lines", "data-line-height"})
        text.removeAttribute(QLatin1String(a));

    // A slightly smaller font reads better than a break; a break better than
    // a much smaller font.
    const qreal full = width(translation, size);
    const qreal shrunk = std::floor(size * room / full * 10.0) / 10.0;
    setText(doc, text, translation);
    if (full <= room)
        return;
    if (shrunk >= size * 0.9) {
        text.setAttribute(QStringLiteral("font-size"), number(shrunk));
        return;
    }
    if (mayWrap) {
        const QStringList lines = bestBreak(translation, width, size);
        if (!lines.isEmpty()) {
            const qreal wide = qMax(width(lines[0], size), width(lines[1], size));
            const qreal lineSize = wide <= room ? size : std::floor(size * room / wide * 10.0) / 10.0;
            if (lineSize >= minSize) {
                QDomElement second = text.cloneNode(false).toElement();
                setText(doc, text, lines[0]);
                setText(doc, second, lines[1]);
                second.setAttribute(QStringLiteral("y"),
                                    number(text.attribute(QStringLiteral("y")).toDouble() + lineHeight));
                if (lineSize < size) {
                    text.setAttribute(QStringLiteral("font-size"), number(lineSize));
                    second.setAttribute(QStringLiteral("font-size"), number(lineSize));
                }
                text.parentNode().insertAfter(second, text);
                return;
            }
        }
    }
    if (shrunk >= minSize) {
        text.setAttribute(QStringLiteral("font-size"), number(shrunk));
        return;
    }
    fail(QStringLiteral("\"%1\": translation \"%2\" is %3 wide, room is %4 (smallest font %5)")
             .arg(source, translation, number(full), number(room), number(minSize)));
}

}  // namespace

// The templates' font, and the one for a translation in Latin letters (the
// program's own, from fonts-liberation2).
const char* const kChineseFamily = "WenQuanYi Micro Hei";
const char* const kLatinFamily = "Liberation Sans";

int main(int argc, char** argv) {
    // Measuring text needs the font database, which needs a platform.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The same template and translation give the same file: attributes are
    // kept in a hash, written in its order.
    qSetGlobalQHashSeed(0);
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 6) {
        std::fprintf(stderr, "usage: kp-svgtr <template.svg> <Translation_xx.qm> <context> <xx> <out.svg>\n");
        return 2;
    }
    const QString templatePath = args[1], qmPath = args[2], out = args[5];
    const QByteArray context = args[3].toUtf8();
    const QString language = args[4];
    const bool chinese = language == QLatin1String("zh");

    QFile in(templatePath);
    QDomDocument doc;
    QString parseError;
    int line = 0;
    if (!in.open(QIODevice::ReadOnly) || !doc.setContent(&in, &parseError, &line)) {
        std::fprintf(stderr, "kp-svgtr: %s: cannot read the SVG (%s, line %d)\n", qPrintable(templatePath),
                     qPrintable(parseError), line);
        return 1;
    }
    QTranslator translator;
    if (!translator.load(qmPath)) {
        std::fprintf(stderr, "kp-svgtr: %s: cannot load the translation\n", qPrintable(qmPath));
        return 1;
    }

    const QDomNodeList texts = doc.elementsByTagName(QStringLiteral("text"));
    QList<QDomElement> elements;
    for (int i = 0; i < texts.size(); ++i)
        elements << texts.at(i).toElement();
    int translated = 0;
    for (QDomElement& text : elements) {
        const QString source = text.text().simplified();
        if (!text.hasAttribute(QStringLiteral("data-width"))) {
            if (hasChinese(source))
                fail(QStringLiteral("\"%1\": Chinese text without data-width").arg(source));
            continue;
        }
        QString translation = translator.translate(context.constData(), source.toUtf8().constData());
        if (translation.isEmpty()) {
            if (!chinese) {
                fail(QStringLiteral("\"%1\": no %2 translation in context %3 of %4")
                         .arg(source, language, QString::fromUtf8(context), qmPath));
                continue;
            }
            translation = source;
        }
        ++translated;
        // The Chinese font draws Latin punctuation (’ … « ») full-width:
        // Latin words take the program's Latin font.
        if (!hasChinese(translation) && inherited(text, QStringLiteral("font-family")) == QLatin1String(kChineseFamily))
            text.setAttribute(QStringLiteral("font-family"), QLatin1String(kLatinFamily));
        place(doc, text, translation, source);
    }
    if (translated == 0)
        fail(QStringLiteral("no text carries data-width"));
    if (!errors.isEmpty()) {
        for (const QString& e : errors)
            std::fprintf(stderr, "kp-svgtr: %s: %s\n", qPrintable(templatePath), qPrintable(e));
        return 1;
    }
    QSaveFile file(out);
    if (!file.open(QIODevice::WriteOnly) || file.write(doc.toByteArray(2)) < 0 || !file.commit()) {
        std::fprintf(stderr, "kp-svgtr: cannot write %s\n", qPrintable(out));
        return 1;
    }
    return 0;
}
