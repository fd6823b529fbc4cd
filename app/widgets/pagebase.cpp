#include "pagebase.h"

#include "keyboardaccess.h"
#include "textfit.h"

#include <QEvent>
#include <QFrame>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStyleOption>
#include <QVariant>


PageBase::PageBase(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("PageBase"));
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

    connect(returnBtn, &QPushButton::clicked, this, [this] { returnClicked(); });
    connect(saveBtn, &QPushButton::clicked, this, &PageBase::saveRequested);
    // The window sets each control's font and style after the page is built.
    refitOnFontChange(this, {saveBtn, resetBtn}, [this] { fitBarButtons(); });
    translateBar();
}

// Both buttons keep their right edges and grow to the left when a language's
// words need more than the 80 pixels the Chinese ones take (with room on
// either side, as the Chinese words have).
void PageBase::fitBarButtons() {
    const int right = 1320;
    const int gap = 20;
    const int saveWidth = qMax(80, saveBtn->sizeHint().width() + 24);
    saveBtn->setGeometry(right - saveWidth, saveBtn->y(), saveWidth, saveBtn->height());
    const int resetWidth = qMax(80, resetBtn->sizeHint().width() + 24);
    resetBtn->setGeometry(saveBtn->x() - gap - resetWidth, resetBtn->y(), resetWidth, resetBtn->height());
}

void PageBase::SlotResetBtnClicked() {}

void PageBase::returnClicked() {
    emit backRequested();
}

void PageBase::setUnsaved(bool unsaved) {
    if (saveBtn->property("unsaved").toBool() == unsaved)
        return;
    saveBtn->setProperty("unsaved", unsaved);
    describeSaveButton();
    // The style sheet's [unsaved="true"] rule applies once re-polished.
    saveBtn->style()->unpolish(saveBtn);
    saveBtn->style()->polish(saveBtn);
}

// The tooltip and the screen reader's description say when there is
// something to save.
void PageBase::describeSaveButton() {
    saveBtn->setToolTip(saveBtn->property("unsaved").toBool() ? tr("有尚未保存到控制器的更改") : QString());
    saveBtn->setAccessibleDescription(saveBtn->toolTip());
}

void PageBase::translateBar() {
    saveBtn->setText(tr("保存"));
    describeSaveButton();
    keyboard::setPictureName(returnBtn, tr("返回配置列表"));
    resetBtn->setText(tr("重置"));
    fitBarButtons();
}

void PageBase::changeEvent(QEvent* e) {
    if (e->type() == QEvent::LanguageChange) {
        translateBar();
        translateUI();
    }
    QWidget::changeEvent(e);
}

void PageBase::paintEvent(QPaintEvent*) {
    QStyleOption opt;
    opt.initFrom(this);
    QPainter p(this);
    style()->drawPrimitive(QStyle::PE_Widget, &opt, &p, this);
}
