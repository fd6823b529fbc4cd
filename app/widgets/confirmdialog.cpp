/*
 * Builds a fixed 400 x 300 frameless dialog with a title, a message and close, Yes and No buttons,
 * where Yes and No are widened to fit their words. Yes accepts, No rejects and the close mark
 * closes, which a QDialog treats as a rejection. A language change retranslates the texts and
 * refits the buttons, and any change to their font refits them again.
 */
#include "confirmdialog.h"

#include "frameless.h"
#include "keyboardaccess.h"
#include "textfit.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

ConfirmDialog::ConfirmDialog() : QDialog(nullptr) {
    setObjectName(QStringLiteral("ConfirmDialog"));
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setFixedSize(400, 300);
    setMouseTracking(true);

    labTitle = new QLabel(this);
    labTitle->setObjectName(QStringLiteral("labTitle"));
    labTitle->setGeometry(0, 0, 400, 30);
    labMsg = new QLabel(this);
    labMsg->setObjectName(QStringLiteral("labMsg"));
    labMsg->setGeometry(0, 135, 400, 30);
    btnClose = new QPushButton(this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->setGeometry(364, 0, 30, 30);
    btnYes = new QPushButton(this);
    btnYes->setObjectName(QStringLiteral("btnYes"));
    btnYes->setGeometry(288, 270, 50, 30);
    btnNo = new QPushButton(this);
    btnNo->setObjectName(QStringLiteral("btnNo"));
    btnNo->setGeometry(344, 270, 50, 30);
    for (QPushButton* b : {btnClose, btnYes, btnNo})
        b->setCursor(Qt::PointingHandCursor);
    // Enter answers yes, Esc (a rejection) no; the close mark is not an answer.
    btnClose->setAutoDefault(false);
    btnYes->setDefault(true);
    btnYes->setFocus();

    connect(btnYes, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnNo, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::close);
    // Font changes on Yes or No alter their text widths, so the fit is redone.
    refitOnFontChange(this, {btnYes, btnNo}, [this] { fitButtons(); });
    translateUI();
    FramelessDrag::install(this);
}

// Two leading spaces indent the text from the dialog's left edge.
void ConfirmDialog::setTitle(const QString& text) { labTitle->setText(QStringLiteral("  ") + text); }

void ConfirmDialog::setMessage(const QString& text) { labMsg->setText(QStringLiteral("  ") + text); }

void ConfirmDialog::translateUI() {
    keyboard::setPictureName(btnClose, keyboard::closeName());
    btnYes->setText(tr("Yes"));
    btnNo->setText(tr("No"));
    fitButtons();
}

// Right-aligned as drawn for "是"/"否", each as wide as its word needs; a
// lone Yes (a message) takes the corner.
void ConfirmDialog::fitButtons() {
    // No is listed first so it takes the right corner with Yes to its left; when No is hidden, Yes
    // takes the corner alone.
    if (btnNo->isHidden())
        fitButtonsLeftwards({btnYes}, 394, 6, 50, 10);
    else
        fitButtonsLeftwards({btnNo, btnYes}, 394, 6, 50, 10);
}

void ConfirmDialog::changeEvent(QEvent* e) {
    if (e->type() == QEvent::LanguageChange)
        translateUI();
    QDialog::changeEvent(e);
}
