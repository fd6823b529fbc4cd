/*
 * Lays out the fixed back button, save and reset buttons and top line shared by the tab pages. The
 * back button goes through the virtual returnClicked, whose default emits backRequested.
 * setUnsaved marks the save button through a dynamic property that the style sheet reads. A
 * language change retranslates the bar and then the page's translateUI.
 */
#include "basetabform.h"

#include <QEvent>
#include <QFrame>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStyleOption>
#include <QVariant>


baseTabForm::baseTabForm(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("baseTabForm"));
    resize(1400, 728);
    setWindowTitle(tr("Form"));

    returnBtn = new QPushButton(this);
    returnBtn->setObjectName(QStringLiteral("returnBtn"));
    returnBtn->setGeometry(37, 18, 34, 34);
    returnBtn->setCursor(Qt::PointingHandCursor);

    saveBtn = new QPushButton(this);
    saveBtn->setObjectName(QStringLiteral("saveBtn"));
    saveBtn->setGeometry(1240, 620, 80, 40);
    saveBtn->setCursor(Qt::PointingHandCursor);

    resetBtn = new QPushButton(this);
    resetBtn->setObjectName(QStringLiteral("resetBtn"));
    resetBtn->setGeometry(1140, 620, 80, 40);
    resetBtn->setCursor(Qt::PointingHandCursor);

    tableLine = new QFrame(this);
    tableLine->setObjectName(QStringLiteral("tableLine"));
    tableLine->setGeometry(0, 0, 1473, 1);

    // The click goes through a lambda, so a page's override of the virtual returnClicked is the
    // one called.
    connect(returnBtn, &QPushButton::clicked, this, [this] { returnClicked(); });
    translateBar();
}

void baseTabForm::SlotSaveBtnClicked() {}

void baseTabForm::SlotResetBtnClicked() {}

void baseTabForm::returnClicked() {
    emit backRequested();
}

void baseTabForm::setUnsaved(bool unsaved) {
    // An unchanged state returns early and skips the repolish.
    if (saveBtn->property("unsaved").toBool() == unsaved)
        return;
    saveBtn->setProperty("unsaved", unsaved);
    saveBtn->setToolTip(unsaved ? tr("有尚未保存到控制器的更改") : QString());
    // The style sheet's [unsaved="true"] rule applies once re-polished.
    saveBtn->style()->unpolish(saveBtn);
    saveBtn->style()->polish(saveBtn);
}

void baseTabForm::translateBar() {
    saveBtn->setText(tr("保存"));
    // The tooltip is restored only while the button is marked unsaved; otherwise it stays empty.
    if (saveBtn->property("unsaved").toBool())
        saveBtn->setToolTip(tr("有尚未保存到控制器的更改"));
    resetBtn->setText(tr("重置"));
}

void baseTabForm::changeEvent(QEvent* e) {
    if (e->type() == QEvent::LanguageChange) {
        translateBar();
        translateUI();
    }
    QWidget::changeEvent(e);
}

void baseTabForm::paintEvent(QPaintEvent*) {
    QStyleOption opt;
    opt.initFrom(this);
    QPainter p(this);
    // This draws the style sheet's background, which a plain QWidget subclass does not paint by
    // itself.
    style()->drawPrimitive(QStyle::PE_Widget, &opt, &p, this);
}
