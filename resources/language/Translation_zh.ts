<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="zh_CN">
<context>
    <name>CLS_QTComb</name>
    <message>
        <source>组合键说明</source>
        <translation>组合键说明</translation>
    </message>
</context>
<context>
    <name>ConfirmDlg</name>
    <message>
        <source>Yes</source>
        <translation>是</translation>
    </message>
    <message>
        <source>No</source>
        <translation>否</translation>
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
        <translation>4K适配</translation>
    </message>
    <message>
        <source>界面放大两倍，适合4K屏幕，重启软件后生效</source>
        <translation>界面放大两倍，适合4K屏幕，重启软件后生效</translation>
    </message>
    <message>
        <source>重启软件后生效</source>
        <translation>重启软件后生效</translation>
    </message>
    <message>
        <source>测 试</source>
        <translation>测 试</translation>
    </message>
    <message>
        <source>按 键</source>
        <translation>按 键</translation>
    </message>
    <message>
        <source>摇 杆</source>
        <translation>摇 杆</translation>
    </message>
    <message>
        <source>扳 机</source>
        <translation>扳 机</translation>
    </message>
    <message>
        <source>体 感</source>
        <translation>体 感</translation>
    </message>
    <message>
        <source>连 击</source>
        <translation>连 击</translation>
    </message>
    <message>
        <source>宏 键</source>
        <translation>宏 键</translation>
    </message>
    <message>
        <source>灯 光</source>
        <translation>灯 光</translation>
    </message>
    <message>
        <source>震 动</source>
        <translation>震 动</translation>
    </message>
    <message>
        <source>其 他</source>
        <translation>其 他</translation>
    </message>
    <message>
        <source>Karvonite Gamepad 控制器设置</source>
        <translation>Karvonite Gamepad 控制器设置</translation>
    </message>
    <message>
        <source>屏幕太小，无法放大两倍</source>
        <translation>屏幕太小，无法放大两倍</translation>
    </message>
    <message>
        <source>控制器未确认保存，设置未写入控制器。页面上的修改仍然保留。</source>
        <translation>控制器未确认保存，设置未写入控制器。页面上的修改仍然保留。</translation>
    </message>
    <message>
        <source>正在读取配置，请稍等 ...</source>
        <translation>正在读取配置，请稍等 ...</translation>
    </message>
</context>
<context>
    <name>MessageTips</name>
    <message>
        <source>提示</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>正在保存，请稍等 ...</source>
        <translation>正在保存，请稍等 ...</translation>
    </message>
</context>
<context>
    <name>SonCtrl</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
</context>
<context>
    <name>baseTabForm</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>重置</source>
        <translation>重置</translation>
    </message>
</context>
<context>
    <name>functCfgForm</name>
    <message>
        <source>Open Directory</source>
        <translation>选择文件夹</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>打开文件</translation>
    </message>
    <message>
        <source>Config (*.json)</source>
        <translation>配置文件 (*.json)</translation>
    </message>
    <message>
        <source>配置一</source>
        <translation>配置一</translation>
    </message>
    <message>
        <source>配置二</source>
        <translation>配置二</translation>
    </message>
    <message>
        <source>配置三</source>
        <translation>配置三</translation>
    </message>
    <message>
        <source>配置四</source>
        <translation>配置四</translation>
    </message>
    <message>
        <source>仅对当前已选择配置有效</source>
        <translation>仅对当前已选择配置有效</translation>
    </message>
    <message>
        <source>编辑</source>
        <translation>编辑</translation>
    </message>
    <message>
        <source>导出</source>
        <translation>导出</translation>
    </message>
    <message>
        <source>导入</source>
        <translation>导入</translation>
    </message>
    <message>
        <source>导出失败：无法在所选文件夹中写入文件。</source>
        <translation>导出失败：无法在所选文件夹中写入文件。</translation>
    </message>
</context>
</TS>
