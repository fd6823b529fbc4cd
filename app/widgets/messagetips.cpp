/*
 * A 300 by 150 toast with a draggable title bar and a centred, word-wrapped message. Both modes
 * share msgLab. showSaving clears notice and stops the timer, so translateUI writes the saving
 * text and rewrites it on each language change. showNotice stores its own text, which translateUI
 * then leaves alone, and can start a single-shot timer that hides the toast. The close button
 * calls close(), while the timer only calls hide().
 */
#include "messagetips.h"

#include "frameless.h"
#include "keyboardaccess.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyleOption>
#include <QTimer>

MessageTips::MessageTips(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("MessageTips"));
    setFixedSize(300, 150);

    titleWid = new QWidget(this);
    titleWid->setObjectName(QStringLiteral("titleWid"));
    titleWid->setGeometry(0, 0, 300, 32);
    titleLab = new QLabel(titleWid);
    titleLab->setObjectName(QStringLiteral("titleLab"));
    titleLab->setGeometry(10, 0, 262, 32);
    titleLab->setAttribute(Qt::WA_TransparentForMouseEvents);
    clsBtn = new QPushButton(titleWid);
    clsBtn->setObjectName(QStringLiteral("clsBtn"));
    clsBtn->setGeometry(272, 7, 18, 18);
    clsBtn->setCursor(Qt::PointingHandCursor);
    contentWid = new QWidget(this);
    contentWid->setObjectName(QStringLiteral("contentWid"));
    contentWid->setGeometry(0, 32, 300, 118);
    msgLab = new QLabel(contentWid);
    msgLab->setObjectName(QStringLiteral("msgLab"));
    // Centres the 64-pixel label in the 118-pixel content area: 118 / 2 - 32 = 27, so it spans y
    // 27 to 91.
    msgLab->setGeometry(10, contentWid->height() / 2 - 32, 280, 64);
    msgLab->setAlignment(Qt::AlignCenter);
    msgLab->setWordWrap(true);

    noticeTimer = new QTimer(this);
    noticeTimer->setSingleShot(true);
    connect(noticeTimer, &QTimer::timeout, this, &QWidget::hide);
    connect(clsBtn, &QPushButton::clicked, this, &QWidget::close);
    translateUI();
    FramelessDrag::install(this, titleWid);
}

void MessageTips::showSaving() {
    // Stopping the timer keeps an earlier notice's timeout from hiding the saving text.
    noticeTimer->stop();
    notice.clear();
    translateUI();
    show();
    raise();
}

void MessageTips::showNotice(const QString& text, int milliseconds) {
    // Once notice is non-empty, translateUI no longer overwrites the label, so the notice keeps
    // its given text across language changes.
    notice = text;
    msgLab->setText(text);
    show();
    raise();
    // A value of 0 or less starts no timer, so the notice stays until closed.
    if (milliseconds > 0)
        noticeTimer->start(milliseconds);
}

void MessageTips::translateUI() {
    titleLab->setText(tr("提示"));
    keyboard::setPictureName(clsBtn, keyboard::closeName());
    // Only the saving text is translated; a notice text is left as it was given.
    if (notice.isEmpty())
        msgLab->setText(tr("正在保存，请稍等 ..."));
}

void MessageTips::changeEvent(QEvent* e) {
    if (e->type() == QEvent::LanguageChange)
        translateUI();
    QWidget::changeEvent(e);
}

void MessageTips::paintEvent(QPaintEvent*) {
    QStyleOption opt;
    opt.initFrom(this);
    QPainter p(this);
    // Needed for the style sheet's background to be painted on this QWidget subclass.
    style()->drawPrimitive(QStyle::PE_Widget, &opt, &p, this);
}
