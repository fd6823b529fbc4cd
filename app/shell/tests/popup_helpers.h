// What the window tests of the settings popup and the tray share: the popup,
// a click on a check box's indicator, a stored user setting.
#pragma once

#include "mainwindow.h"
#include "settings.h"
#include "settings/settingspopup.h"

#include <QAbstractButton>
#include <QtTest>

inline QString userSetting(const QString& key)
{
    QString v;
    readUserSetting(key, v);
    return v;
}

inline SettingsPopup* popupOf(const MainWindow& w)
{
    return qobject_cast<SettingsPopup*>(w.settingsPopup());
}

inline void clickIndicator(QAbstractButton* b)
{
    QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, QPoint(8, b->height() / 2));
}
