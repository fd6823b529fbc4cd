/*
 * Builds a fixed-size popup: a 32-pixel title strip with a label and a close button, above a
 * content area whose background is a key-combination picture chosen by language. Children are
 * placed by absolute geometry. The constructor then picks the picture for language 0 and lets
 * FramelessDrag move the popup by its title strip. changeEvent only refreshes the title and the
 * close button's spoken name, so the picture changes only through setLanguageImage.
 */
#include "keycombinationhelp.h"

#include "frameless.h"
#include "keyboardaccess.h"
#include "language.h"
#include "paths.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyleOption>

KeyCombinationHelp::KeyCombinationHelp(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("KeyCombinationHelp"));
    setFixedSize(903, 290);
    titleWid = new QWidget(this);
    titleWid->setObjectName(QStringLiteral("titleWid"));
    // The strip takes the top 32 pixels. contentWid starts below it and fills the rest: 903 x (290
    // - 32) = 903 x 258.
    titleWid->setGeometry(0, 0, width(), 32);
    titleLab = new QLabel(titleWid);
    titleLab->setObjectName(QStringLiteral("titleLab"));
    titleLab->setGeometry(12, 0, 600, 32);
    titleLab->setText(tr("组合键说明"));
    // Clicks on the label belong to the title strip, so it drags too.
    titleLab->setAttribute(Qt::WA_TransparentForMouseEvents);
    clsBtn = new QPushButton(titleWid);
    clsBtn->setObjectName(QStringLiteral("clsBtn"));
    // At x 903 - 23 = 880, the 18-pixel button ends at 898, leaving 5 pixels at the right edge.
    clsBtn->setGeometry(width() - 23, 7, 18, 18);
    clsBtn->setCursor(Qt::PointingHandCursor);
    connect(clsBtn, &QPushButton::clicked, this, &QWidget::close);
    contentWid = new QWidget(this);
    contentWid->setObjectName(QStringLiteral("combContentWid"));
    contentWid->setGeometry(0, 32, width(), height() - 32);
    setLanguageImage(0);
    keyboard::setPictureName(clsBtn, keyboard::closeName());
    FramelessDrag::install(this, titleWid);
}

void KeyCombinationHelp::setLanguageImage(int language) {
    // Stored before styling, so imagePath() reports the picture the style sheet shows.
    currentImage = paths::resourcePath(textPicturePath(TextPicture::KeyComb, language));
    contentWid->setStyleSheet(QString("QWidget{background-image: url(\"%1\");}").arg(currentImage));
}

void KeyCombinationHelp::paintEvent(QPaintEvent*) {
    QStyleOption opt;
    opt.initFrom(this);
    QPainter p(this);
    style()->drawPrimitive(QStyle::PE_Widget, &opt, &p, this);
}

void KeyCombinationHelp::changeEvent(QEvent* e) {
    if (e->type() == QEvent::LanguageChange) {
        titleLab->setText(tr("组合键说明"));
        keyboard::setPictureName(clsBtn, keyboard::closeName());
    }
    QWidget::changeEvent(e);
}
