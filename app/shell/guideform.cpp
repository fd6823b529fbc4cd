/*
 * Builds a layer the size of its parent with an inner background widget at a fixed place, and
 * resizes the layer to the parent each time it is reparented.
 */
#include "guideform.h"

#include <QEvent>

guideForm::guideForm(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("guideForm"));
    // Without a parent the layer keeps its default geometry until one is set.
    if (parent)
        setGeometry(0, 0, parent->width(), parent->height());
    bgWid = new QWidget(this);
    bgWid->setObjectName(QStringLiteral("bgWid"));
    bgWid->setGeometry(23, 75, 1353, 695);
}

bool guideForm::event(QEvent* e) {
    // Keep covering the parent when the window grows.
    if (e->type() == QEvent::ParentChange && parentWidget())
        setGeometry(0, 0, parentWidget()->width(), parentWidget()->height());
    return QWidget::event(e);
}
