// Build-time picture tool: draws every key picture (key caps, controller
// buttons, stick directions, picker icons, streamer parts) from one drawing
// routine and a table, instead of one hand-written file per picture.
//
// usage: kp-keycaps <table.txt> <images folder> [<stamp file>]
//        kp-keycaps <table.txt> <images folder> <stamp file> <xx> <Translation_xx.qm>
//
// Table lines (a line starting with '#' is a comment; columns separated by '|'):
//   palette NAME | fill | border | text       colours #RRGGBB or #AARRGGBB
//   glyph NAME | svg elements                 drawn in a 24 x 24 box; {c} is the
//                                              palette's text colour, {f} its fill
//   folder | label | shape | WxH | palette=file, palette=file ... [| tr=源文本]
// A picture row writes folder/file.png and folder/file@2x.png for each
// palette=file pair. A key whose legend is a word in some language ends in
// "tr=" and its Chinese source text in the KeyCaps context: given a language
// and its compiled translation, the tool writes only those keys, with the
// translated legend, to <xx>/folder/file.png (the program shows that copy in
// that language); a key whose translation reads as the English legend is
// left to the plain picture. A translated legend may break into lines at its
// spaces and soft hyphens (U+00AD, drawn as "-" where it breaks); one that
// fits nowhere, or a missing translation, fails the run. The label is text ("\n" breaks the line, "\|" and "\\"
// stand for a bar and a backslash) or "@glyph"; the shapes are those of
// drawPicture(). File names may hold spaces and any Unicode; the same file
// written twice is an error.
#include <QByteArray>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRegularExpression>
#include <QSet>
#include <QSvgRenderer>
#include <QTextStream>
#include <QTranslator>
#include <cmath>
#include <cstdio>

namespace {

struct Palette {
    QColor fill, border, text;
};

struct Row {
    int line = 0;
    QString folder, label, shape;
    QSize size;
    QList<QPair<QString, QString>> outputs;   // palette, file
    QString source;                            // KeyCaps source text; empty: no word to translate
    // A translated legend, laid out before drawing.
    QStringList lines;
    QFont font;
    qreal narrow = 1;   // horizontal scale of the legend
};

struct Table {
    QHash<QString, Palette> palettes;
    QHash<QString, QString> glyphs;
    QList<Row> rows;
};

[[noreturn]] void fail(const QString& where, const QString& why)
{
    std::fprintf(stderr, "kp-keycaps: %s: %s\n", qPrintable(where), qPrintable(why));
    std::exit(1);
}

QColor colour(const QString& text, const QString& where)
{
    const QColor c(text.trimmed());
    if (!c.isValid())
        fail(where, QStringLiteral("not a colour: ") + text);
    return c;
}

// Splits at every '|' that no backslash escapes; trims each column.
QStringList splitColumns(const QString& line)
{
    QStringList cols{QString()};
    for (int i = 0; i < line.size(); ++i) {
        if (line[i] == '\\' && i + 1 < line.size()) {
            cols.last() += line.mid(i, 2);
            ++i;
        } else if (line[i] == '|') {
            cols.append(QString());
        } else {
            cols.last() += line[i];
        }
    }
    for (QString& c : cols)
        c = c.trimmed();
    return cols;
}

// \n line break, \| a bar, \\ a backslash.
QString unescape(const QString& text)
{
    QString out;
    for (int i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size()) {
            const QChar next = text[++i];
            out += next == 'n' ? QChar('\n') : next;
        } else {
            out += text[i];
        }
    }
    return out;
}

Table readTable(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        fail(path, QStringLiteral("cannot read"));
    Table t;
    const QStringList lines = QString::fromUtf8(f.readAll()).split('\n');
    for (int i = 0; i < lines.size(); ++i) {
        const QString where = QStringLiteral("%1:%2").arg(path).arg(i + 1);
        const QString line = lines[i];
        // Comments are whole lines: colours and key legends hold '#' too.
        if (line.trimmed().isEmpty() || line.trimmed().startsWith('#'))
            continue;
        QStringList cols = splitColumns(line);
        if (cols[0].startsWith(QLatin1String("palette "))) {
            if (cols.size() != 4)
                fail(where, QStringLiteral("palette NAME | fill | border | text"));
            t.palettes.insert(cols[0].mid(8).trimmed(),
                              Palette{colour(cols[1], where), colour(cols[2], where), colour(cols[3], where)});
            continue;
        }
        if (cols[0].startsWith(QLatin1String("glyph "))) {
            if (cols.size() != 2)
                fail(where, QStringLiteral("glyph NAME | svg elements"));
            t.glyphs.insert(cols[0].mid(6).trimmed(), cols[1]);
            continue;
        }
        if (cols.size() != 5 && cols.size() != 6)
            fail(where, QStringLiteral("folder | label | shape | WxH | palette=file, ... [| tr=source]"));
        Row r;
        r.line = i + 1;
        r.folder = cols[0];
        r.label = unescape(cols[1]);
        r.shape = cols[2];
        const QStringList wh = cols[3].split('x');
        bool okW = false, okH = false;
        if (wh.size() == 2)
            r.size = QSize(wh[0].toInt(&okW), wh[1].toInt(&okH));
        if (!okW || !okH || r.size.isEmpty())
            fail(where, QStringLiteral("size must read WxH: ") + cols[3]);
        for (const QString& out : cols[4].split(',')) {
            const int eq = out.indexOf('=');
            if (eq <= 0 || out.mid(eq + 1).trimmed().isEmpty())
                fail(where, QStringLiteral("output must read palette=file: ") + out);
            r.outputs.append({out.left(eq).trimmed(), out.mid(eq + 1).trimmed()});
        }
        if (cols.size() == 6) {
            if (!cols[5].startsWith(QLatin1String("tr=")) || cols[5].size() < 4 || r.shape != QLatin1String("key"))
                fail(where, QStringLiteral("a translated legend reads tr=source, on a key: ") + cols[5]);
            r.source = cols[5].mid(3).trimmed();
        }
        t.rows.append(r);
    }
    return t;
}

// Shapes are drawn in picture pixels (1x); the painter carries the scale.
QPainterPath outline(const QString& shape, const QRectF& r)
{
    QPainterPath p;
    const qreal s = std::min(r.width(), r.height());
    if (shape == QLatin1String("round") || shape == QLatin1String("stick")) {
        const QRectF c(r.center().x() - s / 2, r.center().y() - s / 2, s, s);
        p.addEllipse(c);
    } else if (shape == QLatin1String("pill")) {
        p.addRoundedRect(r, r.height() / 2, r.height() / 2);
    } else if (shape == QLatin1String("bumper") || shape == QLatin1String("bumper-r")) {
        // Shoulder button: rounded towards the outer top corner.
        const bool right = shape.endsWith(QLatin1String("-r"));
        const qreal big = r.height() * 0.8, small = r.height() * 0.22;
        p.moveTo(r.left() + (right ? small : big), r.top());
        p.lineTo(r.right() - (right ? big : small), r.top());
        p.quadTo(r.right(), r.top(), r.right(), r.top() + (right ? big : small));
        p.lineTo(r.right(), r.bottom() - small);
        p.quadTo(r.right(), r.bottom(), r.right() - small, r.bottom());
        p.lineTo(r.left() + small, r.bottom());
        p.quadTo(r.left(), r.bottom(), r.left(), r.bottom() - small);
        p.lineTo(r.left(), r.top() + (right ? small : big));
        p.quadTo(r.left(), r.top(), r.left() + (right ? small : big), r.top());
        p.closeSubpath();
    } else if (shape == QLatin1String("trigger")) {
        // Trigger: a tall cap, round on top.
        const qreal rad = r.width() * 0.45;
        p.moveTo(r.left(), r.bottom() - 3);
        p.lineTo(r.left(), r.top() + rad);
        p.quadTo(r.left(), r.top(), r.left() + rad, r.top());
        p.lineTo(r.right() - rad, r.top());
        p.quadTo(r.right(), r.top(), r.right(), r.top() + rad);
        p.lineTo(r.right(), r.bottom() - 3);
        p.quadTo(r.right(), r.bottom(), r.right() - 3, r.bottom());
        p.lineTo(r.left() + 3, r.bottom());
        p.quadTo(r.left(), r.bottom(), r.left(), r.bottom() - 3);
        p.closeSubpath();
    } else if (shape == QLatin1String("paddle")) {
        // Back paddle (M1/M2): a rounded slab, narrower at the bottom.
        const qreal in = r.width() * 0.14;
        p.moveTo(r.left() + 4, r.top());
        p.lineTo(r.right() - 4, r.top());
        p.quadTo(r.right(), r.top(), r.right(), r.top() + 4);
        p.lineTo(r.right() - in, r.bottom() - 4);
        p.quadTo(r.right() - in, r.bottom(), r.right() - in - 4, r.bottom());
        p.lineTo(r.left() + in + 4, r.bottom());
        p.quadTo(r.left() + in, r.bottom(), r.left() + in, r.bottom() - 4);
        p.lineTo(r.left(), r.top() + 4);
        p.quadTo(r.left(), r.top(), r.left() + 4, r.top());
        p.closeSubpath();
    } else {
        const qreal rad = std::max<qreal>(3, s * 0.14);
        p.addRoundedRect(r, rad, rad);
    }
    return p;
}

QPainterPath dpadCross(const QRectF& r)
{
    const qreal s = std::min(r.width(), r.height());
    const qreal arm = s * 0.36;
    const QPointF c = r.center();
    QPainterPath p;
    p.setFillRule(Qt::WindingFill);
    p.addRoundedRect(QRectF(c.x() - arm / 2, c.y() - s / 2, arm, s), 3, 3);
    p.addRoundedRect(QRectF(c.x() - s / 2, c.y() - arm / 2, s, arm), 3, 3);
    return p.simplified();
}

// The arm of the cross the picture stands for.
QPainterPath dpadArm(const QRectF& r, const QString& dir)
{
    const qreal s = std::min(r.width(), r.height());
    const qreal arm = s * 0.36;
    const QPointF c = r.center();
    QRectF a;
    if (dir == QLatin1String("up"))
        a = QRectF(c.x() - arm / 2, c.y() - s / 2, arm, s / 2 - arm / 2);
    else if (dir == QLatin1String("down"))
        a = QRectF(c.x() - arm / 2, c.y() + arm / 2, arm, s / 2 - arm / 2);
    else if (dir == QLatin1String("left"))
        a = QRectF(c.x() - s / 2, c.y() - arm / 2, s / 2 - arm / 2, arm);
    else
        a = QRectF(c.x() + arm / 2, c.y() - arm / 2, s / 2 - arm / 2, arm);
    QPainterPath p;
    p.addRoundedRect(a, 2.5, 2.5);
    return p;
}

void drawGlyph(QPainter& p, const Table& t, const QString& name, const QRectF& box, const Palette& pal,
               const QString& where)
{
    if (!t.glyphs.contains(name))
        fail(where, QStringLiteral("unknown glyph @") + name);
    QString body = t.glyphs.value(name);
    body.replace(QLatin1String("{c}"), pal.text.name(QColor::HexRgb));
    body.replace(QLatin1String("{f}"), pal.fill.alpha() == 0 ? QStringLiteral("none") : pal.fill.name(QColor::HexRgb));
    const QString svg = QStringLiteral(
                            "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"24\" height=\"24\" viewBox=\"0 0 24 24\">%1</svg>")
                            .arg(body);
    QSvgRenderer r(svg.toUtf8());
    if (!r.isValid())
        fail(where, QStringLiteral("glyph @%1 is not valid SVG").arg(name));
    p.save();
    p.setOpacity(pal.text.alphaF());
    r.render(&p, box);
    p.restore();
}

// Largest font not above maxPx whose lines fit into width; the condensed
// family when the normal one would fall below a legible size.
QFont fittingFont(const QStringList& lines, qreal width, qreal maxPx)
{
    struct Try {
        const char* family;
        qreal smallest;
    };
    const Try tries[] = {{"DejaVu Sans", 9}, {"DejaVu Sans Condensed", 7}};
    for (const Try& t : tries) {
        for (qreal px = std::floor(maxPx); px >= t.smallest; px -= 1) {
            QFont f(QString::fromLatin1(t.family));
            f.setPixelSize(int(px));
            f.setBold(true);
            f.setHintingPreference(QFont::PreferNoHinting);
            QFontMetricsF fm(f);
            qreal widest = 0;
            for (const QString& l : lines)
                widest = std::max(widest, fm.horizontalAdvance(l));
            if (widest <= width)
                return f;
        }
    }
    QFont f(QStringLiteral("DejaVu Sans Condensed"));
    f.setPixelSize(7);
    f.setBold(true);
    return f;
}

// The face of a key cap, where its legend goes.
QRectF keyFace(const QSize& size)
{
    return QRectF(0, 0, size.width(), size.height()).adjusted(1, 1, -1, -1).adjusted(2.5, 1.5, -2.5, -3.5);
}

qreal lineHeight(const QFontMetricsF& fm) { return fm.ascent() + fm.descent() * 0.3; }

// The lines and font of a translated legend on face: of every way to break
// it at its spaces and soft hyphens (three lines at most), the one with the
// largest font, the normal family before the condensed one (before that
// narrowed), fewer lines before more. False when none fits.
bool fitLegend(const QString& text, const QRectF& face, QStringList* lines, QFont* font, qreal* narrow)
{
    const QChar softHyphen(0x00AD);
    QList<int> breaks;
    for (int i = 0; i < text.size(); ++i) {
        if (text[i] == ' ' || text[i] == softHyphen)
            breaks << i;
    }
    if (breaks.size() > 8)
        return false;
    struct Try {
        const char* family;
        qreal smallest;
        int stretch;
        int rank;
    };
    // Last, the condensed family narrowed further: a word a little too wide
    // for a small key ("Suppr") rather than a smaller size.
    const Try tries[] = {{"DejaVu Sans", 9, 100, 2}, {"DejaVu Sans Condensed", 7, 100, 1},
                         {"DejaVu Sans Condensed", 7, 85, 0}};
    qreal bestSqueeze = 1;
    qreal bestPx = 0;
    int bestRank = -1, bestCount = 0;
    for (int mask = 0; mask < (1 << breaks.size()); ++mask) {
        QStringList candidate;
        int from = 0;
        for (int j = 0; j < breaks.size(); ++j) {
            if (!(mask & (1 << j)))
                continue;
            const int at = breaks[j];
            candidate << text.mid(from, at - from) + (text[at] == softHyphen ? QStringLiteral("-") : QString());
            from = at + 1;
        }
        candidate << text.mid(from);
        bool empty = false;
        int longest = 0;
        for (QString& l : candidate) {
            l.remove(softHyphen);
            l = l.trimmed();
            empty |= l.isEmpty();
            longest = std::max(longest, int(l.size()));
        }
        if (empty || candidate.size() > 3)
            continue;
        const qreal h = face.height();
        const qreal maxPx = std::max<qreal>(
            7.0, candidate.size() == 1 ? (longest <= 2 ? h * 0.44 : h * 0.42) : candidate.size() == 2 ? h * 0.32 : h * 0.26);
        for (const Try& t : tries) {
            for (qreal px = std::floor(maxPx); px >= t.smallest; px -= 1) {
                QFont f(QString::fromLatin1(t.family));
                f.setPixelSize(int(px));
                f.setBold(true);
                f.setHintingPreference(QFont::PreferNoHinting);
                QFontMetricsF fm(f);
                qreal widest = 0;
                for (const QString& l : candidate)
                    widest = std::max(widest, fm.horizontalAdvance(l));
                const qreal room = face.width() - 3;
                const qreal squeeze = widest > room ? room / widest : 1.0;
                if (squeeze < t.stretch / 100.0 || lineHeight(fm) * candidate.size() > face.height())
                    continue;
                const bool better = px > bestPx || (px == bestPx && t.rank > bestRank) ||
                                    (px == bestPx && t.rank == bestRank && candidate.size() < bestCount);
                if (better) {
                    bestPx = px;
                    bestRank = t.rank;
                    bestCount = candidate.size();
                    bestSqueeze = squeeze;
                    *lines = candidate;
                    *font = f;
                }
                break;   // the largest size of this family for these lines
            }
        }
    }
    *narrow = bestSqueeze;
    return bestRank >= 0;
}

void drawLabel(QPainter& p, const Table& t, const Row& row, const QRectF& face, const Palette& pal,
               const QString& where)
{
    if (!row.lines.isEmpty()) {
        p.setFont(row.font);
        p.setPen(pal.text);
        QFontMetricsF fm(row.font);
        const qreal lineH = lineHeight(fm);
        qreal y = face.center().y() - lineH * row.lines.size() / 2 + fm.ascent();
        p.save();
        p.translate(face.center().x(), 0);
        p.scale(row.narrow, 1);
        for (const QString& l : row.lines) {
            p.drawText(QPointF(-fm.horizontalAdvance(l) / 2, y), l);
            y += lineH;
        }
        p.restore();
        return;
    }
    if (row.label.isEmpty())
        return;
    // "@name" names a glyph; "@" with anything else is a legend (the 2 key).
    static const QRegularExpression glyphName(QStringLiteral("^@[a-z][a-z0-9-]*$"));
    if (glyphName.match(row.label).hasMatch()) {
        const qreal g = std::min(face.width(), face.height()) * (row.shape == QLatin1String("icon") ? 1.0 : 0.72);
        drawGlyph(p, t, row.label.mid(1), QRectF(face.center().x() - g / 2, face.center().y() - g / 2, g, g), pal,
                  where);
        return;
    }
    const QStringList lines = row.label.split('\n');
    int longest = 0;
    for (const QString& l : lines)
        longest = std::max(longest, l.size());
    // One big character on a cap; words and two-line legends smaller.
    const qreal h = face.height();
    qreal maxPx = lines.size() > 1 ? (longest <= 1 ? h * 0.40 : h * 0.32)
                                   : longest <= 1 ? h * 0.50 : longest <= 2 ? h * 0.44 : h * 0.42;
    maxPx = std::max<qreal>(maxPx, 7.0);
    const QFont f = fittingFont(lines, face.width() - 4, maxPx);
    p.setFont(f);
    p.setPen(pal.text);
    QFontMetricsF fm(f);
    const qreal lineH = fm.ascent() + fm.descent() * 0.3;
    const qreal total = lineH * lines.size();
    qreal y = face.center().y() - total / 2 + fm.ascent();
    for (const QString& l : lines) {
        const qreal w = fm.horizontalAdvance(l);
        p.drawText(QPointF(face.center().x() - w / 2, y), l);
        y += lineH;
    }
}

void drawPicture(QPainter& p, const Table& t, const Row& row, const Palette& pal, const QString& where)
{
    const QRectF all(0, 0, row.size.width(), row.size.height());
    const QRectF r = all.adjusted(1, 1, -1, -1);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    const QString& shape = row.shape;

    if (shape == QLatin1String("icon")) {
        drawLabel(p, t, row, all, pal, where);
        return;
    }
    if (shape.startsWith(QLatin1String("dpad-"))) {
        // The whole cross, the named arm in the text colour.
        const QPainterPath cross = dpadCross(r.adjusted(2, 2, -2, -2));
        p.setPen(QPen(pal.border, 1.2));
        p.setBrush(pal.fill);
        p.drawPath(cross);
        p.setPen(Qt::NoPen);
        p.setBrush(pal.text);
        const QPainterPath arm = dpadArm(r.adjusted(2, 2, -2, -2), shape.mid(5));
        p.drawPath(arm);
        // An arrow in the arm, pointing outwards, in the cross's colour.
        const QRectF a = arm.boundingRect().adjusted(1.5, 1.5, -1.5, -1.5);
        const QString dir = shape.mid(5);
        QPolygonF tip;
        if (dir == QLatin1String("up"))
            tip << QPointF(a.center().x(), a.top()) << a.bottomLeft() << a.bottomRight();
        else if (dir == QLatin1String("down"))
            tip << QPointF(a.center().x(), a.bottom()) << a.topLeft() << a.topRight();
        else if (dir == QLatin1String("left"))
            tip << QPointF(a.left(), a.center().y()) << a.topRight() << a.bottomRight();
        else
            tip << QPointF(a.right(), a.center().y()) << a.topLeft() << a.bottomLeft();
        p.setBrush(pal.fill.alpha() == 0 ? QColor(Qt::black) : pal.fill);
        p.drawPolygon(tip);
        return;
    }
    const QPainterPath body = outline(shape, r);
    if (shape == QLatin1String("key")) {
        // Key cap: a darker skirt and a lighter top face.
        p.setPen(QPen(pal.border, 1));
        p.setBrush(pal.fill.darker(135));
        p.drawPath(body);
        const QRectF face = r.adjusted(2.5, 1.5, -2.5, -3.5);
        const qreal rad = std::max<qreal>(2.5, std::min(face.width(), face.height()) * 0.12);
        p.setPen(Qt::NoPen);
        QLinearGradient g(face.topLeft(), face.bottomLeft());
        g.setColorAt(0, pal.fill.lighter(118));
        g.setColorAt(1, pal.fill);
        p.setBrush(g);
        p.drawRoundedRect(face, rad, rad);
        drawLabel(p, t, row, face, pal, where);
        return;
    }
    p.setPen(QPen(pal.border, shape == QLatin1String("stick") ? 1.6 : 1.2));
    p.setBrush(pal.fill);
    p.drawPath(body);
    if (shape == QLatin1String("stick")) {
        // Stick cap: an inner ring under the direction.
        const qreal s = std::min(r.width(), r.height()) * 0.64;
        p.setPen(QPen(pal.border, 1));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(r.center().x() - s / 2, r.center().y() - s / 2, s, s));
    }
    drawLabel(p, t, row, body.boundingRect(), pal, where);
}

bool writePicture(const Table& t, const Row& row, const Palette& pal, int scale, const QString& file,
                  const QString& where)
{
    QImage img(row.size * scale, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.scale(scale, scale);
    drawPicture(p, t, row, pal, where);
    p.end();
    if (!img.save(file, "PNG")) {
        std::fprintf(stderr, "kp-keycaps: cannot write %s\n", qPrintable(file));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    // Text needs the font database, which needs a platform.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3 || args.size() == 5 || args.size() > 6) {
        std::fprintf(stderr, "usage: kp-keycaps <table.txt> <images folder> [<stamp file> [<xx> <Translation_xx.qm>]]\n");
        return 2;
    }
    Table t = readTable(args.at(1));
    const QString language = args.size() == 6 ? args.at(4) : QString();
    QTranslator translator;
    if (!language.isEmpty()) {
        if (!translator.load(args.at(5)))
            fail(args.at(5), QStringLiteral("cannot load the translation"));
        // Only the keys with words, in this language's words; the others
        // keep the plain pictures.
        QList<Row> translated;
        for (Row row : t.rows) {
            if (row.source.isEmpty())
                continue;
            const QString where = QStringLiteral("%1:%2").arg(args.at(1)).arg(row.line);
            const QString legend = translator.translate("KeyCaps", row.source.toUtf8().constData());
            if (legend.isEmpty())
                fail(where, QStringLiteral("\"%1\": no %2 translation in context KeyCaps of %3")
                                .arg(row.source, language, args.at(5)));
            QString plain = legend;
            plain.remove(QChar(0x00AD));
            if (plain == QString(row.label).replace('\n', ' '))
                continue;
            if (!fitLegend(legend, keyFace(row.size), &row.lines, &row.font, &row.narrow))
                fail(where, QStringLiteral("\"%1\" (%2) does not fit a %3x%4 key")
                                .arg(legend, language).arg(row.size.width()).arg(row.size.height()));
            row.folder = language + QLatin1Char('/') + row.folder;
            translated << row;
        }
        t.rows = translated;
    }
    const QDir out(args.at(2));
    QSet<QString> written;
    int count = 0;
    static const QSet<QString> shapes = {"key",    "round", "pill", "bumper",  "bumper-r",  "trigger",   "paddle",
                                         "stick",  "icon",  "dpad-up", "dpad-down", "dpad-left", "dpad-right"};
    for (const Row& row : t.rows) {
        const QString where = QStringLiteral("%1:%2").arg(args.at(1)).arg(row.line);
        if (!shapes.contains(row.shape))
            fail(where, QStringLiteral("unknown shape ") + row.shape);
        if (!out.mkpath(row.folder))
            fail(where, QStringLiteral("cannot create ") + out.filePath(row.folder));
        for (const auto& o : row.outputs) {
            if (!t.palettes.contains(o.first))
                fail(where, QStringLiteral("unknown palette ") + o.first);
            const QString base = out.filePath(row.folder + '/' + o.second);
            if (written.contains(base))
                fail(where, QStringLiteral("written twice: ") + row.folder + '/' + o.second);
            written.insert(base);
            const Palette& pal = t.palettes[o.first];
            if (!writePicture(t, row, pal, 1, base + QStringLiteral(".png"), where) ||
                !writePicture(t, row, pal, 2, base + QStringLiteral("@2x.png"), where))
                return 1;
            ++count;
        }
    }
    if (args.size() > 3) {
        QFile stamp(args.at(3));
        if (!stamp.open(QIODevice::WriteOnly | QIODevice::Truncate))
            fail(args.at(3), QStringLiteral("cannot write"));
        QTextStream(&stamp) << count << " pictures\n";
    }
    return 0;
}
