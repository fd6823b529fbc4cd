<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR" sourcelanguage="zh_CN">
<context>
    <name>CLS_QTComb</name>
    <message>
        <source>组合键说明</source>
        <translation>Combinaisons de touches</translation>
    </message>
</context>
<context>
    <name>ConfirmDlg</name>
    <message>
        <source>Yes</source>
        <translation>Oui</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Non</translation>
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
        <translation>Mode 4K</translation>
    </message>
    <message>
        <source>界面放大两倍，适合4K屏幕，重启软件后生效</source>
        <translation>Double la taille de l'interface pour les écrans 4K. Prend effet au prochain démarrage.</translation>
    </message>
    <message>
        <source>重启软件后生效</source>
        <translation>Prend effet au redémarrage</translation>
    </message>
    <message>
        <source>测 试</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>按 键</source>
        <translation>Boutons</translation>
    </message>
    <message>
        <source>摇 杆</source>
        <translation>Joysticks</translation>
    </message>
    <message>
        <source>扳 机</source>
        <translation>Gâchettes</translation>
    </message>
    <message>
        <source>体 感</source>
        <translation>Mouvement</translation>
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
        <translation>Éclairage</translation>
    </message>
    <message>
        <source>震 动</source>
        <translation>Vibration</translation>
    </message>
    <message>
        <source>其 他</source>
        <translation>Autres</translation>
    </message>
    <message>
        <source>Karvonite Gamepad 控制器设置</source>
        <translation>Karvonite Gamepad – Réglages de la manette</translation>
    </message>
    <message>
        <source>屏幕太小，无法放大两倍</source>
        <translation>Écran trop petit pour la taille double</translation>
    </message>
    <message>
        <source>控制器未确认保存，设置未写入控制器。页面上的修改仍然保留。</source>
        <translation>La manette n'a pas confirmé l'enregistrement ; les réglages n'y ont pas été écrits. Vos modifications restent sur la page.</translation>
    </message>
    <message>
        <source>正在读取配置，请稍等 ...</source>
        <translation>Lecture du profil, veuillez patienter ...</translation>
    </message>
</context>
<context>
    <name>MessageTips</name>
    <message>
        <source>提示</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>正在保存，请稍等 ...</source>
        <translation>Enregistrement en cours, veuillez patienter...</translation>
    </message>
</context>
<context>
    <name>SonCtrl</name>
    <message>
        <source>Form</source>
        <translation>Formulaire</translation>
    </message>
</context>
<context>
    <name>baseTabForm</name>
    <message>
        <source>Form</source>
        <translation>Formulaire</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>重置</source>
        <translation>Réinitialiser</translation>
    </message>
</context>
<context>
    <name>functCfgForm</name>
    <message>
        <source>Open Directory</source>
        <translation>Choisir un dossier</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>Ouvrir un fichier</translation>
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
        <translation>S'applique uniquement au profil sélectionné</translation>
    </message>
    <message>
        <source>编辑</source>
        <translation>Modifier</translation>
    </message>
    <message>
        <source>导出</source>
        <translation>Exporter</translation>
    </message>
    <message>
        <source>导入</source>
        <translation>Importer</translation>
    </message>
    <message>
        <source>导出失败：无法在所选文件夹中写入文件。</source>
        <translation>Échec de l'exportation : impossible d'écrire le fichier dans le dossier choisi.</translation>
    </message>
</context>
</TS>
