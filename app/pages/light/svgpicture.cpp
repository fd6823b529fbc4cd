/*
 * Loads an SVG file as a DOM document and writes one fill colour onto every path and polygon
 * element in it. It then hands the resulting text to a QSvgRenderer, which paints it scaled to the
 * widget. setSvgFile and setFillColor each store their value and call rebuild, which re-reads the
 * file.
 */
#include "svgpicture.h"

#include <QColor>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPainter>
#include <QSvgRenderer>

namespace {

void setFillOf(QDomElement parent, const QString& tag, const QString& color)
{
    // Walks depth first through every descendant; QDomElement is a handle onto the document's
    // node, so setting the attribute changes the document itself.
    for (QDomElement e = parent.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        if (e.tagName() == tag)
            e.setAttribute(QStringLiteral("fill"), color);
        setFillOf(e, tag, color);
    }
}

} // namespace

SvgPicture::SvgPicture(QWidget* parent) : QWidget(parent), renderer(new QSvgRenderer(this))
{
    setObjectName(QStringLiteral("SvgPicture"));
    setWindowTitle(tr("Form"));
    auto* layout = new QHBoxLayout(this);
    layout->setObjectName(QStringLiteral("horizontalLayout"));
    layout->setContentsMargins(0, 0, 0, 0);
}

SvgPicture::~SvgPicture() = default;

void SvgPicture::setSvgFile(const QString& path)
{
    if (!QFileInfo(path).isFile())
        return;
    file = path;
    rebuild();
}

void SvgPicture::setFillColor(const QString& color)
{
    if (!QColor::isValidColor(color))
        return;
    fill = color;
    rebuild();
}

// The document is parsed once per change of file or colour, not per paint.
void SvgPicture::rebuild()
{
    recoloured.clear();
    QFile f(file);
    QDomDocument doc;
    // An unreadable or non-XML file leaves recoloured empty and loads empty data, replacing any
    // earlier drawing.
    if (file.isEmpty() || !f.open(QIODevice::ReadOnly) || !doc.setContent(&f)) {
        renderer->load(QByteArray());
        update();
        return;
    }
    // Until a colour is set, the drawing keeps the file's own fills.
    if (!fill.isEmpty()) {
        // Every path first, then every polygon, through the whole tree.
        setFillOf(doc.documentElement(), QStringLiteral("path"), fill);
        setFillOf(doc.documentElement(), QStringLiteral("polygon"), fill);
    }
    recoloured = doc.toByteArray();
    renderer->load(recoloured);
    update();
}

void SvgPicture::paintEvent(QPaintEvent*)
{
    if (!renderer->isValid())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    renderer->render(&p, QRectF(rect()));
}
