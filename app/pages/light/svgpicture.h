#pragma once
#include <QByteArray>
#include <QString>
#include <QWidget>

class QSvgRenderer;

// Shows an SVG drawing whose path and polygon shapes all take one fill
// colour: the lighting page's controller picture with its lights recoloured.
class SvgPicture : public QWidget {
    Q_OBJECT
public:
    explicit SvgPicture(QWidget* parent = nullptr);
    ~SvgPicture() override;

    // Ignored unless the file exists.
    void setSvgFile(const QString& path);
    // Ignored unless it names a valid colour.
    void setFillColor(const QString& color);

    QString svgFile() const { return file; }
    QString fillColor() const { return fill; }
    // The drawing as rendered: the file's text with the fills applied; empty
    // when there is no file or it is not XML.
    QByteArray document() const { return recoloured; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    void rebuild();

    QString file;
    QString fill;
    QByteArray recoloured;
    QSvgRenderer* renderer;
};
