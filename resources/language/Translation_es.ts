<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES" sourcelanguage="zh_CN">
<context>
    <name>CLS_QTComb</name>
    <message>
        <source>组合键说明</source>
        <translation>Combinaciones de botones</translation>
    </message>
</context>
<context>
    <name>ConfirmDlg</name>
    <message>
        <source>Yes</source>
        <translation>Sí</translation>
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
        <translation>Escala 4K</translation>
    </message>
    <message>
        <source>界面放大两倍，适合4K屏幕，重启软件后生效</source>
        <translation>Duplica el tamaño de la interfaz para pantallas 4K. Se aplica tras reiniciar.</translation>
    </message>
    <message>
        <source>重启软件后生效</source>
        <translation>Se aplica tras reiniciar</translation>
    </message>
    <message>
        <source>测 试</source>
        <translation>Prueba</translation>
    </message>
    <message>
        <source>按 键</source>
        <translation>Botones</translation>
    </message>
    <message>
        <source>摇 杆</source>
        <translation>Joysticks</translation>
    </message>
    <message>
        <source>扳 机</source>
        <translation>Gatillos</translation>
    </message>
    <message>
        <source>体 感</source>
        <translation>Movimiento</translation>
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
        <translation>Luces</translation>
    </message>
    <message>
        <source>震 动</source>
        <translation>Vibración</translation>
    </message>
    <message>
        <source>其 他</source>
        <translation>Otros</translation>
    </message>
    <message>
        <source>Karvonite Gamepad 控制器设置</source>
        <translation>Karvonite Gamepad – Ajustes del mando</translation>
    </message>
    <message>
        <source>屏幕太小，无法放大两倍</source>
        <translation>Pantalla demasiado pequeña para el doble de tamaño</translation>
    </message>
    <message>
        <source>控制器未确认保存，设置未写入控制器。页面上的修改仍然保留。</source>
        <translation>El mando no confirmó el guardado; los ajustes no se escribieron en él. Sus cambios siguen en la página.</translation>
    </message>
    <message>
        <source>正在读取配置，请稍等 ...</source>
        <translation>Leyendo el perfil, espere ...</translation>
    </message>
</context>
<context>
    <name>MessageTips</name>
    <message>
        <source>提示</source>
        <translation>Aviso</translation>
    </message>
    <message>
        <source>正在保存，请稍等 ...</source>
        <translation>Guardando, espera un momento...</translation>
    </message>
</context>
<context>
    <name>SonCtrl</name>
    <message>
        <source>Form</source>
        <translation>Formulario</translation>
    </message>
</context>
<context>
    <name>baseTabForm</name>
    <message>
        <source>Form</source>
        <translation>Formulario</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>重置</source>
        <translation>Restablecer</translation>
    </message>
</context>
<context>
    <name>functCfgForm</name>
    <message>
        <source>Open Directory</source>
        <translation>Elegir carpeta</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>Abrir archivo</translation>
    </message>
    <message>
        <source>Config (*.json)</source>
        <translation>Perfil (*.json)</translation>
    </message>
    <message>
        <source>配置一</source>
        <translation>Perfil 1</translation>
    </message>
    <message>
        <source>配置二</source>
        <translation>Perfil 2</translation>
    </message>
    <message>
        <source>配置三</source>
        <translation>Perfil 3</translation>
    </message>
    <message>
        <source>配置四</source>
        <translation>Perfil 4</translation>
    </message>
    <message>
        <source>仅对当前已选择配置有效</source>
        <translation>Solo se aplica al perfil seleccionado</translation>
    </message>
    <message>
        <source>编辑</source>
        <translation>Editar</translation>
    </message>
    <message>
        <source>导出</source>
        <translation>Exportar</translation>
    </message>
    <message>
        <source>导入</source>
        <translation>Importar</translation>
    </message>
    <message>
        <source>导出失败：无法在所选文件夹中写入文件。</source>
        <translation>Error al exportar: no se pudo escribir el archivo en la carpeta elegida.</translation>
    </message>
</context>
</TS>
