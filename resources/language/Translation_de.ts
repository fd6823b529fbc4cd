<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="zh_CN">
<context>
    <name>CLS_QTComb</name>
    <message>
        <source>组合键说明</source>
        <translation>Tastenkombinationen</translation>
    </message>
</context>
<context>
    <name>ConfirmDlg</name>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nein</translation>
    </message>
</context>
<context>
    <name>MainWindow2</name>
    <message>
        <source>简体中文</source>
        <translation>简体中文</translation>
    </message>
    <message>
        <source>English</source>
        <translation>English</translation>
    </message>
    <message>
        <source>German</source>
        <translation>Deutsch</translation>
    </message>
    <message>
        <source>French</source>
        <translation>Français</translation>
    </message>
    <message>
        <source>Italian</source>
        <translation>Italiano</translation>
    </message>
    <message>
        <source>Spanish</source>
        <translation>Español</translation>
    </message>
    <message>
        <source>4K适配</source>
        <translation>4K-Skalierung</translation>
    </message>
    <message>
        <source>界面放大两倍，适合4K屏幕，重启软件后生效</source>
        <translation>Verdoppelt die Größe der Oberfläche für 4K-Bildschirme. Wirkt nach einem Neustart.</translation>
    </message>
    <message>
        <source>重启软件后生效</source>
        <translation>Wirkt nach einem Neustart</translation>
    </message>
    <message>
        <source>测 试</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>按 键</source>
        <translation>Tasten</translation>
    </message>
    <message>
        <source>摇 杆</source>
        <translation>Sticks</translation>
    </message>
    <message>
        <source>扳 机</source>
        <translation>Trigger</translation>
    </message>
    <message>
        <source>体 感</source>
        <translation>Bewegung</translation>
    </message>
    <message>
        <source>连 击</source>
        <translation>Turbo</translation>
    </message>
    <message>
        <source>宏 键</source>
        <translation>Makros</translation>
    </message>
    <message>
        <source>灯 光</source>
        <translation>Licht</translation>
    </message>
    <message>
        <source>震 动</source>
        <translation>Vibration</translation>
    </message>
    <message>
        <source>其 他</source>
        <translation>Sonstiges</translation>
    </message>
    <message>
        <source>Karvonite Gamepad 控制器设置</source>
        <translation>Karvonite Gamepad – Controller-Einstellungen</translation>
    </message>
    <message>
        <source>屏幕太小，无法放大两倍</source>
        <translation>Bildschirm zu klein für doppelte Größe</translation>
    </message>
    <message>
        <source>控制器未确认保存，设置未写入控制器。页面上的修改仍然保留。</source>
        <translation>Der Controller hat das Speichern nicht bestätigt; die Einstellungen wurden nicht übernommen. Ihre Änderungen bleiben auf der Seite erhalten.</translation>
    </message>
    <message>
        <source>正在读取配置，请稍等 ...</source>
        <translation>Profil wird gelesen, bitte warten ...</translation>
    </message>
</context>
<context>
    <name>MessageTips</name>
    <message>
        <source>提示</source>
        <translation>Hinweis</translation>
    </message>
    <message>
        <source>正在保存，请稍等 ...</source>
        <translation>Wird gespeichert, bitte warten ...</translation>
    </message>
</context>
<context>
    <name>SonCtrl</name>
    <message>
        <source>Form</source>
        <translation>Formular</translation>
    </message>
</context>
<context>
    <name>baseTabForm</name>
    <message>
        <source>Form</source>
        <translation>Formular</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>重置</source>
        <translation>Reset</translation>
    </message>
</context>
<context>
    <name>functCfgForm</name>
    <message>
        <source>Open Directory</source>
        <translation>Ordner wählen</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>Datei öffnen</translation>
    </message>
    <message>
        <source>Config (*.json)</source>
        <translation>Profil (*.json)</translation>
    </message>
    <message>
        <source>配置一</source>
        <translation>Profil 1</translation>
    </message>
    <message>
        <source>配置二</source>
        <translation>Profil 2</translation>
    </message>
    <message>
        <source>配置三</source>
        <translation>Profil 3</translation>
    </message>
    <message>
        <source>配置四</source>
        <translation>Profil 4</translation>
    </message>
    <message>
        <source>仅对当前已选择配置有效</source>
        <translation>Gilt nur für das ausgewählte Profil</translation>
    </message>
    <message>
        <source>编辑</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>导出</source>
        <translation>Exportieren</translation>
    </message>
    <message>
        <source>导入</source>
        <translation>Importieren</translation>
    </message>
    <message>
        <source>导出失败：无法在所选文件夹中写入文件。</source>
        <translation>Export fehlgeschlagen: Die Datei konnte im gewählten Ordner nicht geschrieben werden.</translation>
    </message>
</context>
</TS>
