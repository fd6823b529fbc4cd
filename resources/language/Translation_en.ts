<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>CLS_QTComb</name>
    <message>
        <source>组合键说明</source>
        <translation>Key combinations</translation>
    </message>
</context>
<context>
    <name>ConfirmDlg</name>
    <message>
        <source>Yes</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No</translation>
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
        <translation>4K scaling</translation>
    </message>
    <message>
        <source>界面放大两倍，适合4K屏幕，重启软件后生效</source>
        <translation>Doubles the size of the interface for 4K screens. Takes effect after a restart.</translation>
    </message>
    <message>
        <source>重启软件后生效</source>
        <translation>Takes effect after a restart</translation>
    </message>
    <message>
        <source>测 试</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>按 键</source>
        <translation>Buttons</translation>
    </message>
    <message>
        <source>摇 杆</source>
        <translation>Sticks</translation>
    </message>
    <message>
        <source>扳 机</source>
        <translation>Triggers</translation>
    </message>
    <message>
        <source>体 感</source>
        <translation>Motion</translation>
    </message>
    <message>
        <source>连 击</source>
        <translation>Turbo</translation>
    </message>
    <message>
        <source>宏 键</source>
        <translation>Macros</translation>
    </message>
    <message>
        <source>灯 光</source>
        <translation>Lighting</translation>
    </message>
    <message>
        <source>震 动</source>
        <translation>Vibration</translation>
    </message>
    <message>
        <source>其 他</source>
        <translation>Other</translation>
    </message>
    <message>
        <source>Karvonite Gamepad 控制器设置</source>
        <translation>Karvonite Gamepad Controller Settings</translation>
    </message>
    <message>
        <source>屏幕太小，无法放大两倍</source>
        <translation>Screen too small for double size</translation>
    </message>
    <message>
        <source>控制器未确认保存，设置未写入控制器。页面上的修改仍然保留。</source>
        <translation>The controller did not confirm the save, so the settings were not stored in it. Your changes are still on the page.</translation>
    </message>
    <message>
        <source>正在读取配置，请稍等 ...</source>
        <translation>Reading the profile, please wait ...</translation>
    </message>
</context>
<context>
    <name>MessageTips</name>
    <message>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>正在保存，请稍等 ...</source>
        <translation>Saving, please wait ...</translation>
    </message>
</context>
<context>
    <name>SonCtrl</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
</context>
<context>
    <name>baseTabForm</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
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
        <translation>Choose Folder</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>Open File</translation>
    </message>
    <message>
        <source>Config (*.json)</source>
        <translation>Profile (*.json)</translation>
    </message>
    <message>
        <source>配置一</source>
        <translation>Profile 1</translation>
    </message>
    <message>
        <source>配置二</source>
        <translation>Profile 2</translation>
    </message>
    <message>
        <source>配置三</source>
        <translation>Profile 3</translation>
    </message>
    <message>
        <source>配置四</source>
        <translation>Profile 4</translation>
    </message>
    <message>
        <source>仅对当前已选择配置有效</source>
        <translation>Applies only to the selected profile</translation>
    </message>
    <message>
        <source>编辑</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>导出</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>导入</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>导出失败：无法在所选文件夹中写入文件。</source>
        <translation>Export failed: the file could not be written to the chosen folder.</translation>
    </message>
</context>
</TS>
