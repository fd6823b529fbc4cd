<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it_IT" sourcelanguage="zh_CN">
<context>
    <name>CLS_QTComb</name>
    <message>
        <source>组合键说明</source>
        <translation>Combinazioni di tasti</translation>
    </message>
</context>
<context>
    <name>ConfirmDlg</name>
    <message>
        <source>Yes</source>
        <translation>Sì</translation>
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
        <translation>Scala 4K</translation>
    </message>
    <message>
        <source>界面放大两倍，适合4K屏幕，重启软件后生效</source>
        <translation>Raddoppia le dimensioni dell'interfaccia per gli schermi 4K. Attivo dopo il riavvio.</translation>
    </message>
    <message>
        <source>重启软件后生效</source>
        <translation>Attivo dopo il riavvio</translation>
    </message>
    <message>
        <source>测 试</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>按 键</source>
        <translation>Pulsanti</translation>
    </message>
    <message>
        <source>摇 杆</source>
        <translation>Levette</translation>
    </message>
    <message>
        <source>扳 机</source>
        <translation>Grilletti</translation>
    </message>
    <message>
        <source>体 感</source>
        <translation>Movimento</translation>
    </message>
    <message>
        <source>连 击</source>
        <translation>Turbo</translation>
    </message>
    <message>
        <source>宏 键</source>
        <translation>Macro</translation>
    </message>
    <message>
        <source>灯 光</source>
        <translation>Luci</translation>
    </message>
    <message>
        <source>震 动</source>
        <translation>Vibrazione</translation>
    </message>
    <message>
        <source>其 他</source>
        <translation>Altro</translation>
    </message>
    <message>
        <source>Karvonite Gamepad 控制器设置</source>
        <translation>Karvonite Gamepad – Impostazioni del controller</translation>
    </message>
    <message>
        <source>屏幕太小，无法放大两倍</source>
        <translation>Schermo troppo piccolo per la doppia dimensione</translation>
    </message>
    <message>
        <source>控制器未确认保存，设置未写入控制器。页面上的修改仍然保留。</source>
        <translation>Il controller non ha confermato il salvataggio; le impostazioni non sono state scritte. Le modifiche restano nella pagina.</translation>
    </message>
    <message>
        <source>正在读取配置，请稍等 ...</source>
        <translation>Lettura del profilo, attendere ...</translation>
    </message>
</context>
<context>
    <name>MessageTips</name>
    <message>
        <source>提示</source>
        <translation>Avviso</translation>
    </message>
    <message>
        <source>正在保存，请稍等 ...</source>
        <translation>Salvataggio in corso, attendere...</translation>
    </message>
</context>
<context>
    <name>SonCtrl</name>
    <message>
        <source>Form</source>
        <translation>Modulo</translation>
    </message>
</context>
<context>
    <name>baseTabForm</name>
    <message>
        <source>Form</source>
        <translation>Modulo</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Salva</translation>
    </message>
    <message>
        <source>重置</source>
        <translation>Ripristina</translation>
    </message>
</context>
<context>
    <name>functCfgForm</name>
    <message>
        <source>Open Directory</source>
        <translation>Scegli cartella</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>Apri file</translation>
    </message>
    <message>
        <source>Config (*.json)</source>
        <translation>Profilo (*.json)</translation>
    </message>
    <message>
        <source>配置一</source>
        <translation>Profilo 1</translation>
    </message>
    <message>
        <source>配置二</source>
        <translation>Profilo 2</translation>
    </message>
    <message>
        <source>配置三</source>
        <translation>Profilo 3</translation>
    </message>
    <message>
        <source>配置四</source>
        <translation>Profilo 4</translation>
    </message>
    <message>
        <source>仅对当前已选择配置有效</source>
        <translation>Vale solo per il profilo selezionato</translation>
    </message>
    <message>
        <source>编辑</source>
        <translation>Modifica</translation>
    </message>
    <message>
        <source>导出</source>
        <translation>Esporta</translation>
    </message>
    <message>
        <source>导入</source>
        <translation>Importa</translation>
    </message>
    <message>
        <source>导出失败：无法在所选文件夹中写入文件。</source>
        <translation>Esportazione non riuscita: impossibile scrivere il file nella cartella scelta.</translation>
    </message>
</context>
</TS>
