// Build-time picture tool: rasterises one hand-written SVG into PNG files,
// one per requested scale (1x for the normal layout, 2x for "@2x" files that
// Qt picks on high-density screens and in the enlarged 4K layout).
//
// usage: kp-svgraster <in.svg> <out.png> [<out@2x.png>]
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>

static bool render(QSvgRenderer& svg, int scale, const QString& out) {
    const QSize size = svg.defaultSize() * scale;
    QImage img(size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                     QPainter::SmoothPixmapTransform);
    svg.render(&p);
    p.end();
    if (!img.save(out, "PNG")) {
        std::fprintf(stderr, "kp-svgraster: cannot write %s\n", qPrintable(out));
        return false;
    }
    return true;
}

int main(int argc, char** argv) {
    // Text in the pictures needs the font database, which needs a platform.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: kp-svgraster <in.svg> <out.png> [<out@2x.png>]\n");
        return 2;
    }
    QSvgRenderer svg(args.at(1));
    if (!svg.isValid() || svg.defaultSize().isEmpty()) {
        std::fprintf(stderr, "kp-svgraster: %s is not a valid SVG with a size\n",
                     qPrintable(args.at(1)));
        return 1;
    }
    for (int i = 2; i < args.size(); ++i) {
        if (!render(svg, i - 1, args.at(i)))
            return 1;
    }
    return 0;
}
