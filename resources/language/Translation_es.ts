<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES" sourcelanguage="zh_CN">
<context>
    <name>KeyCaps</name>
    <message>
        <source>退格</source>
        <translation>Retro­ceso</translation>
    </message>
    <message>
        <source>大写锁定</source>
        <translation>Bloq Ma­yús</translation>
    </message>
    <message>
        <source>回车</source>
        <translation>Intro</translation>
    </message>
    <message>
        <source>Shift</source>
        <translation>Mayús</translation>
    </message>
    <message>
        <source>右 Shift</source>
        <translation>Mayús de­re­cha</translation>
    </message>
    <message>
        <source>Ctrl</source>
        <translation>Ctrl</translation>
    </message>
    <message>
        <source>右 Ctrl</source>
        <translation>Ctrl de­re­cha</translation>
    </message>
    <message>
        <source>右 Alt</source>
        <translation>Alt Gr</translation>
    </message>
    <message>
        <source>空格</source>
        <translation>Espa­cio</translation>
    </message>
    <message>
        <source>Insert</source>
        <translation>In­sert</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supr</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Inicio</translation>
    </message>
    <message>
        <source>End</source>
        <translation>Fin</translation>
    </message>
    <message>
        <source>Page Up</source>
        <translation>Re Pág</translation>
    </message>
    <message>
        <source>Page Down</source>
        <translation>Av Pág</translation>
    </message>
    <message>
        <source>Num Lock</source>
        <translation>Bloq Num</translation>
    </message>
    <message>
        <source>小键盘回车</source>
        <translation>Num Intro</translation>
    </message>
</context>
<context>
    <name>KeyCombinationHelp</name>
    <message>
        <source>组合键说明</source>
        <translation>Combinaciones de botones</translation>
    </message>
</context>
<context>
    <name>ColorWheel</name>
    <message>
        <source>Form</source>
        <translation>Formulario</translation>
    </message>
</context>
<context>
    <name>SvgPicture</name>
    <message>
        <source>Form</source>
        <translation>Formulario</translation>
    </message>
</context>
<context>
    <name>ConfirmDialog</name>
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
    <name>Keyboard</name>
    <message>
        <source>%1：%2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>方向键移动起点，Shift 加方向键移动终点</source>
        <translation>Las flechas mueven el inicio; Mayús+flechas, el final</translation>
    </message>
    <message>
        <source>方向键移动该点，按住 Shift 每次移动十步</source>
        <translation>Las flechas mueven el punto; con Mayús, de diez en diez</translation>
    </message>
    <message>
        <source>曲线点 %1</source>
        <translation>punto de la curva %1</translation>
    </message>
    <message>
        <source>关闭此窗口</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>%1（%2）</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>按下</source>
        <translation>pulsado</translation>
    </message>
    <message>
        <source>输入 %1%，输出 %2%</source>
        <translation>entrada %1 %, salida %2 %</translation>
    </message>
</context>
<context>
    <name>KeyNames</name>
    <message>
        <source>左摇杆按键</source>
        <translation>Botón del stick izquierdo</translation>
    </message>
    <message>
        <source>右摇杆按键</source>
        <translation>Botón del stick derecho</translation>
    </message>
    <message>
        <source>返回键</source>
        <translation>Botón Atrás</translation>
    </message>
    <message>
        <source>开始键</source>
        <translation>Botón Start</translation>
    </message>
    <message>
        <source>HOME 键</source>
        <translation>Botón HOME</translation>
    </message>
    <message>
        <source>十字键上</source>
        <translation>Cruceta arriba</translation>
    </message>
    <message>
        <source>十字键下</source>
        <translation>Cruceta abajo</translation>
    </message>
    <message>
        <source>十字键左</source>
        <translation>Cruceta izquierda</translation>
    </message>
    <message>
        <source>十字键右</source>
        <translation>Cruceta derecha</translation>
    </message>
    <message>
        <source>退格键</source>
        <translation>Retroceso</translation>
    </message>
    <message>
        <source>大写锁定键</source>
        <translation>Bloq Mayús</translation>
    </message>
    <message>
        <source>回车键</source>
        <translation>Intro</translation>
    </message>
    <message>
        <source>左 Shift</source>
        <translation>Mayús izquierda</translation>
    </message>
    <message>
        <source>右 Shift</source>
        <translation>Mayús derecha</translation>
    </message>
    <message>
        <source>左 Ctrl</source>
        <translation>Ctrl izquierda</translation>
    </message>
    <message>
        <source>右 Ctrl</source>
        <translation>Ctrl derecha</translation>
    </message>
    <message>
        <source>左 Alt</source>
        <translation>Alt izquierda</translation>
    </message>
    <message>
        <source>右 Alt</source>
        <translation>Alt Gr</translation>
    </message>
    <message>
        <source>Windows 键</source>
        <translation>Tecla Windows</translation>
    </message>
    <message>
        <source>空格键</source>
        <translation>Espacio</translation>
    </message>
    <message>
        <source>Insert</source>
        <translation>Insert</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supr</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Inicio</translation>
    </message>
    <message>
        <source>End</source>
        <translation>Fin</translation>
    </message>
    <message>
        <source>Page Up</source>
        <translation>Re Pág</translation>
    </message>
    <message>
        <source>Page Down</source>
        <translation>Av Pág</translation>
    </message>
    <message>
        <source>方向键上</source>
        <translation>Flecha arriba</translation>
    </message>
    <message>
        <source>方向键下</source>
        <translation>Flecha abajo</translation>
    </message>
    <message>
        <source>方向键左</source>
        <translation>Flecha izquierda</translation>
    </message>
    <message>
        <source>方向键右</source>
        <translation>Flecha derecha</translation>
    </message>
    <message>
        <source>小键盘 %1</source>
        <translation>Teclado numérico %1</translation>
    </message>
    <message>
        <source>左</source>
        <translation>izquierda</translation>
    </message>
    <message>
        <source>右</source>
        <translation>derecha</translation>
    </message>
    <message>
        <source>上</source>
        <translation>arriba</translation>
    </message>
    <message>
        <source>下</source>
        <translation>abajo</translation>
    </message>
    <message>
        <source>左上</source>
        <translation>arriba a la izquierda</translation>
    </message>
    <message>
        <source>左下</source>
        <translation>abajo a la izquierda</translation>
    </message>
    <message>
        <source>右上</source>
        <translation>arriba a la derecha</translation>
    </message>
    <message>
        <source>右下</source>
        <translation>abajo a la derecha</translation>
    </message>
    <message>
        <source>左摇杆：%1</source>
        <translation>Stick izquierdo: %1</translation>
    </message>
    <message>
        <source>右摇杆：%1</source>
        <translation>Stick derecho: %1</translation>
    </message>
    <message>
        <source>无按键</source>
        <translation>Ninguna tecla</translation>
    </message>
</context>
<context>
    <name>MacroPage</name>
    <message>
        <source>返回配置列表</source>
        <translation>Volver a los perfiles</translation>
    </message>
    <message>
        <source>编辑宏 %1</source>
        <translation>Editar la macro %1</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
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
        <translation>Sticks</translation>
    </message>
    <message>
        <source>扳 机</source>
        <translation>Gatillos</translation>
    </message>
    <message>
        <source>体 感</source>
        <translation>Giroscopio</translation>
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
        <translation>El mando no confirmó el guardado; los ajustes no se escribieron en él. Tus cambios siguen en la página.</translation>
    </message>
    <message>
        <source>正在读取配置，请稍等……</source>
        <translation>Leyendo el perfil, espera…</translation>
    </message>
    <message>
        <source>控制器已断开：尚未保存的更改没有写入控制器。</source>
        <translation>El mando se ha desconectado: los cambios sin guardar no se han escrito en él.</translation>
    </message>
    <message>
        <source>语言</source>
        <translation>Idioma</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Ajustes</translation>
    </message>
    <message>
        <source>最小化</source>
        <translation>Minimizar</translation>
    </message>
    <message>
        <source>没有打开的配置，无法保存。请先在配置列表中打开一个配置。</source>
        <translation>No hay ningún perfil abierto, así que no se puede guardar nada. Abre primero un perfil en la lista de perfiles.</translation>
    </message>
    <message>
        <source>配置没有从控制器完整读取，无法保存。请返回配置列表，重新打开这个配置。</source>
        <translation>El perfil no se leyó por completo del mando, así que no se puede guardar. Vuelve a la lista de perfiles y abre este perfil de nuevo.</translation>
    </message>
    <message>
        <source>界面放大两倍，适合4K屏幕；不勾选时跟随桌面的缩放</source>
        <translation>Duplica el tamaño de la interfaz para pantallas 4K; sin marcar, se usa la escala del escritorio.</translation>
    </message>
    <message>
        <source>窗口已最小化，程序仍在运行。要退出，请在设置中将“关闭窗口时”设为“关闭软件”。</source>
        <translation>Minimizada; el programa sigue en marcha. Para salir, pon «Al cerrar la ventana» en «Salir» en los ajustes.</translation>
    </message>
    <message>
        <source>正在编辑%1</source>
        <translation>Editando: %1</translation>
    </message>
    <message>
        <source>正在编辑%1 · 控制器正在使用%2</source>
        <translation>Editando: %1 · el mando usa %2</translation>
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
        <translation>Guardando, espera…</translation>
    </message>
</context>
<context>
    <name>PictureGuide</name>
    <message>
        <source>请连接手柄</source>
        <translation>Conecta tu mando</translation>
    </message>
    <message>
        <source>使用 USB 数据线将 KARVONITE T8 Air 连接到电脑</source>
        <translation>Usa un cable USB para conectar el KARVONITE T8 Air a tu ordenador</translation>
    </message>
    <message>
        <source>连接手柄</source>
        <translation>Conéctalo</translation>
    </message>
    <message>
        <source>将数据线插入手柄和电脑的 USB 接口</source>
        <translation>Conecta el cable al mando y a un puerto USB</translation>
    </message>
    <message>
        <source>等待识别</source>
        <translation>Espera un momento</translation>
    </message>
    <message>
        <source>电脑识别手柄后将自动进入配置页面</source>
        <translation>La página de perfiles se abre en cuanto se detecta el mando</translation>
    </message>
    <message>
        <source>选择配置</source>
        <translation>Elige un perfil</translation>
    </message>
    <message>
        <source>选择一个配置，点击编辑开始设置</source>
        <translation>Elige un perfil y haz clic en Editar</translation>
    </message>
    <message>
        <source>未能识别？请换一根数据线或换一个 USB 接口后重试</source>
        <translation>¿No se detecta? Prueba con otro cable u otro puerto USB.</translation>
    </message>
</context>
<context>
    <name>PictureKeyComb</name>
    <message>
        <source>长按 HOME 3 秒</source>
        <translation>Mantén HOME 3 s</translation>
    </message>
    <message>
        <source>切换配置 1 – 4</source>
        <translation>Cambiar de perfil (1–4)</translation>
    </message>
    <message>
        <source>开启 / 关闭灯光</source>
        <translation>Encender / apagar las luces</translation>
    </message>
    <message>
        <source>开启 / 关闭体感</source>
        <translation>Activar / desactivar el giroscopio</translation>
    </message>
    <message>
        <source>调节震动强度</source>
        <translation>Ajustar la vibración</translation>
    </message>
    <message>
        <source>设置 / 取消按键连击</source>
        <translation>Poner / quitar turbo a un botón</translation>
    </message>
    <message>
        <source>开机 / 关机</source>
        <translation>Encender / apagar</translation>
    </message>
</context>
<context>
    <name>SettingsPopup</name>
    <message>
        <source>设置</source>
        <translation>Ajustes</translation>
    </message>
    <message>
        <source>驱动更新</source>
        <translation>Actualizaciones de firmware</translation>
    </message>
    <message>
        <source>开机启动</source>
        <translation>Abrir al iniciar sesión</translation>
    </message>
    <message>
        <source>飞鼠功能</source>
        <translation>Ratón giroscópico</translation>
    </message>
    <message>
        <source>主播窗口</source>
        <translation>Ventana de streaming</translation>
    </message>
    <message>
        <source>勾选后立即检查控制器是否有新固件</source>
        <translation>Al marcarla, comprueba enseguida si hay un firmware más reciente para el mando.</translation>
    </message>
    <message>
        <source>关闭窗口时</source>
        <translation>Al cerrar la ventana</translation>
    </message>
    <message>
        <source>最小化</source>
        <translation>Minimizar</translation>
    </message>
    <message>
        <source>关闭软件</source>
        <translation>Salir</translation>
    </message>
    <message>
        <source>更换背景</source>
        <translation>Fondo</translation>
    </message>
    <message>
        <source>默认</source>
        <translation>Predeterminado</translation>
    </message>
    <message>
        <source>自定义</source>
        <translation>Personalizado</translation>
    </message>
    <message>
        <source>选择背景图片</source>
        <translation>Elegir una imagen de fondo</translation>
    </message>
    <message>
        <source>图片 (*.png *.jpg *.jpeg *.bmp *.webp)</source>
        <translation>Imágenes (*.png *.jpg *.jpeg *.bmp *.webp)</translation>
    </message>
    <message>
        <source>托盘图标</source>
        <translation>Icono en el área de notificación</translation>
    </message>
    <message>
        <source>在系统托盘中显示图标。选择“最小化”时，关闭窗口会将其隐藏到托盘。</source>
        <translation>Muestra un icono en el área de notificación. Con «Minimizar» elegido, cerrar la ventana la oculta allí.</translation>
    </message>
    <message>
        <source>接收器固件版本：</source>
        <translation>Firmware del receptor: </translation>
    </message>
    <message>
        <source>手柄固件版本：</source>
        <translation>Firmware del mando: </translation>
    </message>
</context>
<context>
    <name>CurvePoint</name>
    <message>
        <source>Form</source>
        <translation>Formulario</translation>
    </message>
</context>
<context>
    <name>TrayIcon</name>
    <message>
        <source>控制器已连接</source>
        <translation>Mando conectado</translation>
    </message>
    <message>
        <source>控制器未连接</source>
        <translation>Mando no conectado</translation>
    </message>
    <message>
        <source>当前配置：%1</source>
        <translation>Perfil activo: %1</translation>
    </message>
    <message>
        <source>打开主窗口</source>
        <translation>Abrir la ventana</translation>
    </message>
    <message>
        <source>主播窗口</source>
        <translation>Ventana de streaming</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>Salir</translation>
    </message>
    <message>
        <source>程序仍在托盘中运行。点击托盘图标打开窗口，或在它的菜单中退出。</source>
        <translation>El programa sigue en marcha en el área de notificación. Haz clic en el icono para abrir la ventana o sal desde su menú.</translation>
    </message>
</context>
<context>
    <name>UnsavedDialog</name>
    <message>
        <source>未保存的更改</source>
        <translation>Cambios sin guardar</translation>
    </message>
    <message>
        <source>以下页面的更改尚未保存到控制器：%1。离开前要保存吗？</source>
        <translation>Los cambios de estas páginas aún no se han guardado en el mando: %1. ¿Quieres guardarlos antes de salir?</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>不保存</source>
        <translation>No guardar</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>以下页面的更改尚未保存到控制器：%1。要导出哪一份配置？</source>
        <translation>Los cambios de estas páginas aún no se han guardado en el mando: %1. ¿Qué versión del perfil quieres exportar?</translation>
    </message>
    <message>
        <source>保存并导出</source>
        <translation>Guardar y exportar</translation>
    </message>
    <message>
        <source>导出控制器中的配置</source>
        <translation>Exportar el perfil del mando</translation>
    </message>
    <message>
        <source>“%1”页面的更改尚未保存到控制器。离开前要保存吗？</source>
        <translation>Los cambios de la página «%1» aún no se han guardado en el mando. ¿Quieres guardarlos antes de salir?</translation>
    </message>
    <message>
        <source>“%1”页面的更改尚未保存到控制器。要导出哪一份配置？</source>
        <translation>Los cambios de la página «%1» aún no se han guardado en el mando. ¿Qué versión del perfil quieres exportar?</translation>
    </message>
</context>
<context>
    <name>PageBase</name>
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
    <message>
        <source>有尚未保存到控制器的更改</source>
        <translation>Hay cambios que aún no se han guardado en el mando</translation>
    </message>
    <message>
        <source>返回配置列表</source>
        <translation>Volver a los perfiles</translation>
    </message>
</context>
<context>
    <name>TurboPage</name>
    <message>
        <source>关闭</source>
        <translation>Desactivado</translation>
    </message>
    <message>
        <source>按住</source>
        <translation>Mantener</translation>
    </message>
    <message>
        <source>单击</source>
        <translation>Alternar</translation>
    </message>
    <message>
        <source>速度:</source>
        <translation>Velocidad:</translation>
    </message>
    <message>
        <source>连发速度:</source>
        <translation>Frecuencia turbo:</translation>
    </message>
    <message>
        <source>慢</source>
        <translation>Lento</translation>
    </message>
    <message>
        <source>快</source>
        <translation>Rápido</translation>
    </message>
    <message>
        <source>按住：需要持续按住按键，才会连击，松开按键则停止连击</source>
        <translation>Mantener: el botón se repite mientras lo mantienes pulsado y se detiene al soltarlo.</translation>
    </message>
    <message>
        <source>单击：只需单击一次按键，会持续，再次单击按键则停止连击</source>
        <translation>Alternar: pulsa el botón una vez para empezar a repetir y otra vez para detener la repetición.</translation>
    </message>
    <message>
        <source>亮起</source>
        <translation>encendido</translation>
    </message>
    <message>
        <source>降低速度</source>
        <translation>Bajar la velocidad</translation>
    </message>
    <message>
        <source>提高速度</source>
        <translation>Subir la velocidad</translation>
    </message>
</context>
<context>
    <name>MotionPage</name>
    <message>
        <source>体感</source>
        <translation>Control por movimiento</translation>
    </message>
    <message>
        <source>体感实时反馈</source>
        <translation>Giroscopio en tiempo real</translation>
    </message>
    <message>
        <source>体感校准</source>
        <translation>Calibrar el giroscopio</translation>
    </message>
    <message>
        <source>体感映射</source>
        <translation>Asignación del giroscopio</translation>
    </message>
    <message>
        <source>体感触发</source>
        <translation>Activación del giroscopio</translation>
    </message>
    <message>
        <source>持续</source>
        <translation>Siempre</translation>
    </message>
    <message>
        <source>单击</source>
        <translation>Alternar</translation>
    </message>
    <message>
        <source>按住</source>
        <translation>Mantener</translation>
    </message>
    <message>
        <source>体感死区</source>
        <translation>Zona muerta del giroscopio</translation>
    </message>
    <message>
        <source>体感灵敏度</source>
        <translation>Sensibilidad del giroscopio</translation>
    </message>
    <message>
        <source>十字键</source>
        <translation>Cruceta</translation>
    </message>
    <message>
        <source>左摇杆</source>
        <translation>Stick izquierdo</translation>
    </message>
    <message>
        <source>右摇杆</source>
        <translation>Stick derecho</translation>
    </message>
    <message>
        <source>鼠标</source>
        <translation>Ratón</translation>
    </message>
    <message>
        <source>请稍等,体感校准中.....</source>
        <translation>Calibrando el giroscopio, espera…</translation>
    </message>
    <message>
        <source>控制器未响应，体感校准未开始。</source>
        <translation>El mando no respondió; la calibración no se ha iniciado.</translation>
    </message>
    <message>
        <source>亮起</source>
        <translation>encendida</translation>
    </message>
</context>
<context>
    <name>ProfilePage</name>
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
    <message>
        <source>导出失败：控制器没有应答，未写入文件。</source>
        <translation>Error al exportar: el mando no respondió; no se escribió ningún archivo.</translation>
    </message>
    <message>
        <source>配置%1没有从控制器完整读取，页面没有更新，现在无法保存。请稍后重新打开这个配置。</source>
        <translation>El perfil %1 no se leyó por completo del mando. Las páginas no se actualizaron y ahora no se puede guardar nada. Vuelve a abrir este perfil en un momento.</translation>
    </message>
    <message>
        <source>没有导出：更改没有保存到控制器。</source>
        <translation>No se exportó nada: los cambios no se guardaron en el mando.</translation>
    </message>
    <message>
        <source>已导出配置%1：%2</source>
        <translation>Perfil %1 exportado a %2</translation>
    </message>
    <message>
        <source>已保存更改并导出配置%1：%2</source>
        <translation>Cambios guardados y perfil %1 exportado a %2</translation>
    </message>
    <message>
        <source>已导出配置%1在控制器中的设置，文件中没有尚未保存的更改：%2</source>
        <translation>Perfil %1 exportado tal como está en el mando, sin los cambios sin guardar: %2</translation>
    </message>
    <message>
        <source>无法读取这个文件</source>
        <translation>no se puede leer el archivo</translation>
    </message>
    <message>
        <source>文件太大（超过 %1 KB）</source>
        <translation>el archivo es demasiado grande (más de %1 KB)</translation>
    </message>
    <message>
        <source>文件不是有效的 JSON（第 %1 个字节附近）</source>
        <translation>el archivo no es JSON válido (cerca del byte %1)</translation>
    </message>
    <message>
        <source>文件的内容不是一个 JSON 对象</source>
        <translation>el contenido del archivo no es un objeto JSON</translation>
    </message>
    <message>
        <source>成员 %1 不是一个对象</source>
        <translation>el miembro %1 no es un objeto</translation>
    </message>
    <message>
        <source>缺少成员 %1</source>
        <translation>falta el miembro %1</translation>
    </message>
    <message>
        <source>成员 %1 的值 %2 不是文本</source>
        <translation>el miembro %1 tiene el valor %2, que no es texto</translation>
    </message>
    <message>
        <source>成员 %1 的值 %2 不是整数</source>
        <translation>el miembro %1 tiene el valor %2, que no es un número entero</translation>
    </message>
    <message>
        <source>成员 %1 的值 %2 不在 %3 到 %4 之间</source>
        <translation>el miembro %1 tiene el valor %2, que no está entre %3 y %4</translation>
    </message>
    <message>
        <source>导入失败：%1。没有打开配置。</source>
        <translation>Error al importar: %1. No se abrió ningún perfil.</translation>
    </message>
    <message>
        <source>控制器正在使用</source>
        <translation>Activo en el mando</translation>
    </message>
</context>
<context>
    <name>ConnectionGuide</name>
    <message>
        <source>设备节点：%1</source>
        <translation>Nodo del dispositivo: %1</translation>
    </message>
    <message>
        <source>设备节点：%1（所有者 %2:%3，权限 %4）</source>
        <translation>Nodo del dispositivo: %1 (propietario %2:%3, permisos %4)</translation>
    </message>
    <message>
        <source>控制器已连接，但你没有打开它的权限。</source>
        <translation>El mando está conectado, pero no tienes permiso para abrirlo.</translation>
    </message>
    <message>
        <source>本程序的 udev 规则没有安装在 udev 读取的文件夹里。请安装本程序的软件包（它会安装这条规则），或把 70-karvonite.rules 复制到 /etc/udev/rules.d/，然后在终端运行：</source>
        <translation>La regla udev de este programa no está instalada en una carpeta que udev lea. Instala el paquete del programa (instala la regla) o copia 70-karvonite.rules en /etc/udev/rules.d/ y luego ejecuta en un terminal:</translation>
    </message>
    <message>
        <source>本程序的 udev 规则已安装（%1），但还没有用于这个控制器。请在终端运行：</source>
        <translation>La regla udev de este programa está instalada (%1), pero todavía no se ha aplicado a este mando. Ejecuta en un terminal:</translation>
    </message>
    <message>
        <source>udev 没有运行，规则不会生效：请让管理员把设备节点的权限改为你可以读写。</source>
        <translation>udev no está en ejecución, así que la regla no tiene efecto: pide a tu administrador que te dé permiso de lectura y escritura sobre el nodo del dispositivo.</translation>
    </message>
    <message>
        <source>找到控制器，正在连接……</source>
        <translation>Mando encontrado, conectando…</translation>
    </message>
    <message>
        <source>控制器已连接，但另一个程序正在使用它。</source>
        <translation>El mando está conectado, pero otro programa lo está usando.</translation>
    </message>
    <message>
        <source>请关闭正在使用它的程序（也可能是本程序的另一个窗口），控制器会自动连接。</source>
        <translation>Cierra el programa que lo está usando (puede ser otra ventana de este programa); el mando se conectará solo.</translation>
    </message>
    <message>
        <source>控制器已连接，但无法打开：%1。</source>
        <translation>El mando está conectado, pero no se puede abrir: %1.</translation>
    </message>
    <message>
        <source>请重新插拔控制器，或换一个 USB 接口。</source>
        <translation>Desconecta el mando y vuelve a conectarlo, o prueba otro puerto USB.</translation>
    </message>
    <message>
        <source>虚拟控制器没有应答：请关闭其他正在使用它的程序，或重新启动虚拟控制器。</source>
        <translation>El mando virtual no responde: cierra los demás programas que lo usan o reinicia el mando virtual.</translation>
    </message>
</context>
<context>
    <name>HintWindow</name>
    <message>
        <source>体感校准</source>
        <translation>Calibrar el giroscopio</translation>
    </message>
    <message>
        <source>请稍等,体感校准中.....</source>
        <translation>Calibrando el giroscopio, espera…</translation>
    </message>
    <message>
        <source>摇杆扳机校准</source>
        <translation>Calibrar sticks y gatillos</translation>
    </message>
    <message>
        <source>请稍等,摇杆扳机校准中.....</source>
        <translation>Calibrando sticks y gatillos, espera…</translation>
    </message>
</context>
<context>
    <name>TestPage</name>
    <message>
        <source>震动测试</source>
        <translation>Prueba de vibración</translation>
    </message>
    <message>
        <source>体感校准</source>
        <translation>Calibrar el giroscopio</translation>
    </message>
    <message>
        <source>摇杆扳机校准</source>
        <translation>Calibrar sticks y gatillos</translation>
    </message>
    <message>
        <source>请稍等,体感校准中.....</source>
        <translation>Calibrando el giroscopio, espera…</translation>
    </message>
    <message>
        <source>请稍等,摇杆扳机校准中.....</source>
        <translation>Calibrando sticks y gatillos, espera…</translation>
    </message>
</context>
<context>
    <name>KeyPage</name>
    <message>
        <source>Switch布局</source>
        <translation>Distribución Switch</translation>
    </message>
    <message>
        <source>%1：映射为 %2</source>
        <translation>%1: envía %2</translation>
    </message>
</context>
<context>
    <name>KeyPicker</name>
    <message>
        <source>手柄</source>
        <translation>Mando</translation>
    </message>
    <message>
        <source>键盘</source>
        <translation>Teclado</translation>
    </message>
    <message>
        <source>鼠标</source>
        <translation>Ratón</translation>
    </message>
    <message>
        <source>多媒体</source>
        <translation>Multimedia</translation>
    </message>
</context>
<context>
    <name>LightPage</name>
    <message>
        <source>灯光开关</source>
        <translation>Encender luces</translation>
    </message>
    <message>
        <source>模式设置</source>
        <translation>Modo</translation>
    </message>
    <message>
        <source>亮度设置</source>
        <translation>Brillo</translation>
    </message>
    <message>
        <source>颜色设置</source>
        <translation>Color</translation>
    </message>
    <message>
        <source>常亮</source>
        <translation>Fija</translation>
    </message>
    <message>
        <source>呼吸</source>
        <translation>Respiración</translation>
    </message>
    <message>
        <source>自定义颜色</source>
        <translation>Color personalizado</translation>
    </message>
    <message>
        <source>选第一个色块后，可在右侧色环上取色</source>
        <translation>Con la primera muestra seleccionada, elige un color en el círculo de la derecha.</translation>
    </message>
    <message>
        <source>红色</source>
        <translation>rojo</translation>
    </message>
    <message>
        <source>橙色</source>
        <translation>naranja</translation>
    </message>
    <message>
        <source>黄色</source>
        <translation>amarillo</translation>
    </message>
    <message>
        <source>绿色</source>
        <translation>verde</translation>
    </message>
    <message>
        <source>青色</source>
        <translation>cian</translation>
    </message>
    <message>
        <source>蓝色</source>
        <translation>azul</translation>
    </message>
    <message>
        <source>白色</source>
        <translation>blanco</translation>
    </message>
    <message>
        <source>色环</source>
        <translation>rueda de color</translation>
    </message>
    <message>
        <source>方向键改变色相</source>
        <translation>Las flechas cambian el tono</translation>
    </message>
</context>
<context>
    <name>MacroEditor</name>
    <message>
        <source>保存</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>撤销</source>
        <translation>Deshacer</translation>
    </message>
    <message>
        <source>清空</source>
        <translation>Borrar</translation>
    </message>
    <message>
        <source>录制中</source>
        <translation>Grabando…</translation>
    </message>
    <message>
        <source>点击录制</source>
        <translation>Haz clic para grabar</translation>
    </message>
    <message>
        <source>循环</source>
        <translation>Repetir</translation>
    </message>
    <message>
        <source>循环间隔</source>
        <translation>Intervalo de repetición</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Desactivado</translation>
    </message>
    <message>
        <source>按住</source>
        <translation>Mantener</translation>
    </message>
    <message>
        <source>单击</source>
        <translation>Alternar</translation>
    </message>
    <message>
        <source>毫秒</source>
        <translation>ms</translation>
    </message>
    <message>
        <source>秒</source>
        <translation>s</translation>
    </message>
    <message>
        <source>分钟</source>
        <translation>min</translation>
    </message>
    <message>
        <source>循环间隔最长 %1</source>
        <translation>El intervalo es de %1 como máximo</translation>
    </message>
    <message>
        <source>循环间隔太长，最长 %1。宏没有保存。</source>
        <translation>El intervalo de repetición es demasiado largo: %1 como máximo. La macro no se ha guardado.</translation>
    </message>
    <message>
        <source>第 %1 步时长（毫秒）</source>
        <translation>Duración del paso %1 (ms)</translation>
    </message>
    <message>
        <source>录制</source>
        <translation>Grabar</translation>
    </message>
    <message>
        <source>返回宏列表</source>
        <translation>Volver a las macros</translation>
    </message>
    <message>
        <source>滚动按键行</source>
        <translation>Desplazar las filas de teclas</translation>
    </message>
</context>
<context>
    <name>MediaKeysTab</name>
    <message>
        <source>加音量</source>
        <translation>Subir volumen</translation>
    </message>
    <message>
        <source>减音量</source>
        <translation>Bajar volumen</translation>
    </message>
    <message>
        <source>静音</source>
        <translation>Silenciar</translation>
    </message>
    <message>
        <source>播放</source>
        <translation>Reproducir</translation>
    </message>
    <message>
        <source>暂停</source>
        <translation>Pausa</translation>
    </message>
    <message>
        <source>截图</source>
        <translation>Capturar pantalla</translation>
    </message>
    <message>
        <source>多任务</source>
        <translation>Vista de tareas</translation>
    </message>
    <message>
        <source>上翻页</source>
        <translation>Página arriba</translation>
    </message>
    <message>
        <source>下翻页</source>
        <translation>Página abajo</translation>
    </message>
</context>
<context>
    <name>MouseKeysTab</name>
    <message>
        <source>鼠标左键点击</source>
        <translation>Clic izquierdo</translation>
    </message>
    <message>
        <source>鼠标中键点击</source>
        <translation>Clic central</translation>
    </message>
    <message>
        <source>鼠标右键点击</source>
        <translation>Clic derecho</translation>
    </message>
    <message>
        <source>鼠标前进键点击</source>
        <translation>Botón Adelante</translation>
    </message>
    <message>
        <source>鼠标后退键点击</source>
        <translation>Botón Atrás</translation>
    </message>
    <message>
        <source>滚轮上</source>
        <translation>Rueda arriba</translation>
    </message>
    <message>
        <source>滚轮下</source>
        <translation>Rueda abajo</translation>
    </message>
</context>
<context>
    <name>OtherPage</name>
    <message>
        <source>固件升级</source>
        <translation>Actualizar firmware</translation>
    </message>
    <message>
        <source>体感校准</source>
        <translation>Calibrar el giroscopio</translation>
    </message>
    <message>
        <source>摇杆扳机校准</source>
        <translation>Calibrar sticks y gatillos</translation>
    </message>
    <message>
        <source>恢复出厂设置</source>
        <translation>Restablecer valores de fábrica</translation>
    </message>
    <message>
        <source>组合键说明</source>
        <translation>Combinaciones de botones</translation>
    </message>
    <message>
        <source>自动关机</source>
        <translation>Apagado automático tras</translation>
    </message>
    <message>
        <source>分钟</source>
        <translation>minutos</translation>
    </message>
    <message>
        <source>永不</source>
        <translation>Nunca</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Aviso</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>服务器通讯异常！</source>
        <translation>No se pudo contactar con el servidor de actualizaciones.</translation>
    </message>
    <message>
        <source>获取版本信息失败！</source>
        <translation>No se pudo obtener la información de versión.</translation>
    </message>
    <message>
        <source>当前固件版本已是最新版本！</source>
        <translation>El firmware está actualizado.</translation>
    </message>
    <message>
        <source>当前固件版本不是最新版本，是否需要升级？</source>
        <translation>Hay un firmware más reciente. ¿Actualizar ahora?</translation>
    </message>
    <message>
        <source>未配置固件更新服务，无法检查新版本。</source>
        <translation>No hay ningún servicio de actualización de firmware configurado; no se puede comprobar.</translation>
    </message>
    <message>
        <source>升级程序超出大小限制，已停止下载。</source>
        <translation>El programa de actualización supera el tamaño permitido; se detuvo la descarga.</translation>
    </message>
    <message>
        <source>升级程序校验失败，已删除。</source>
        <translation>La suma de comprobación del programa de actualización no coincide; se eliminó el archivo.</translation>
    </message>
    <message>
        <source>无法将升级程序保存到下载文件夹。</source>
        <translation>No se pudo guardar el programa de actualización en la carpeta de descargas.</translation>
    </message>
    <message>
        <source>取消下载</source>
        <translation>Cancelar descarga</translation>
    </message>
    <message>
        <source>服务器响应超时，已停止。</source>
        <translation>El servidor tardó demasiado en responder; se detuvo la operación.</translation>
    </message>
    <message>
        <source>无法启动升级程序：%1</source>
        <translation>No se pudo iniciar el programa de actualización: %1</translation>
    </message>
    <message>
        <source>升级程序已保存到 %1。它只能在 Windows 上运行。是否打开所在文件夹？</source>
        <translation>El programa de actualización se guardó como %1. Solo funciona en Windows. ¿Abrir la carpeta?</translation>
    </message>
    <message>
        <source>恢复出厂设置将清除控制器上四个配置的全部设置，是否继续？</source>
        <translation>El restablecimiento borra los ajustes de los cuatro perfiles del mando. ¿Continuar?</translation>
    </message>
    <message>
        <source>重置设备成功！</source>
        <translation>El mando se restableció a los valores de fábrica.</translation>
    </message>
    <message>
        <source>重置设备失败！</source>
        <translation>No se pudo restablecer el mando.</translation>
    </message>
    <message>
        <source>请稍等,体感校准中.....</source>
        <translation>Calibrando el giroscopio, espera…</translation>
    </message>
    <message>
        <source>请稍等,摇杆扳机校准中.....</source>
        <translation>Calibrando sticks y gatillos, espera…</translation>
    </message>
    <message>
        <source>固件更新服务没有提供升级程序的校验值，因此不下载它。</source>
        <translation>El servicio de actualización de firmware no envió ninguna suma de comprobación para el programa de actualización; por eso no se descarga.</translation>
    </message>
    <message>
        <source>自动关机：</source>
        <translation>Apagado automático:</translation>
    </message>
</context>
<context>
    <name>StickDirectionPicker</name>
    <message>
        <source>取消</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>选择</source>
        <translation>Elegir</translation>
    </message>
</context>
<context>
    <name>StickPage</name>
    <message>
        <source>左摇杆</source>
        <translation>Stick izquierdo</translation>
    </message>
    <message>
        <source>右摇杆</source>
        <translation>Stick derecho</translation>
    </message>
    <message>
        <source>输出最大值</source>
        <translation>Salida máxima</translation>
    </message>
    <message>
        <source>X反向</source>
        <translation>Invertir X</translation>
    </message>
    <message>
        <source>Y反向</source>
        <translation>Invertir Y</translation>
    </message>
    <message>
        <source>直线修正</source>
        <translation>Corrección lineal</translation>
    </message>
    <message>
        <source>外形死区</source>
        <translation>Forma de la zona muerta</translation>
    </message>
    <message>
        <source>方形</source>
        <translation>Cuadrado</translation>
    </message>
    <message>
        <source>椭圆</source>
        <translation>Elipse</translation>
    </message>
    <message>
        <source>纯圆</source>
        <translation>Círculo</translation>
    </message>
    <message>
        <source>曲线应用</source>
        <translation>Modo de curva</translation>
    </message>
    <message>
        <source>持续</source>
        <translation>Siempre</translation>
    </message>
    <message>
        <source>单击</source>
        <translation>Alternar</translation>
    </message>
    <message>
        <source>按住</source>
        <translation>Mantener</translation>
    </message>
    <message>
        <source>自定义</source>
        <translation>Personalizada</translation>
    </message>
    <message>
        <source>默认</source>
        <translation>Predeterminada</translation>
    </message>
    <message>
        <source>快速</source>
        <translation>Rápida</translation>
    </message>
    <message>
        <source>缓慢</source>
        <translation>Lenta</translation>
    </message>
    <message>
        <source>X-物理行程</source>
        <translation>X: recorrido físico</translation>
    </message>
    <message>
        <source>Y-输出行程</source>
        <translation>Y: recorrido de salida</translation>
    </message>
    <message>
        <source>响应曲线</source>
        <translation>Curva de respuesta</translation>
    </message>
    <message>
        <source>实时位置</source>
        <translation>Posición en tiempo real</translation>
    </message>
</context>
<context>
    <name>VibrationPage</name>
    <message>
        <source>左马达</source>
        <translation>Motor izquierdo</translation>
    </message>
    <message>
        <source>右马达</source>
        <translation>Motor derecho</translation>
    </message>
    <message>
        <source>点击档位，马达即按该强度震动一下</source>
        <translation>Haz clic en un nivel para sentir el motor con esa intensidad.</translation>
    </message>
    <message>
        <source>%1 档</source>
        <translation>nivel %1</translation>
    </message>
</context>
<context>
    <name>TriggerPage</name>
    <message>
        <source>左扳机</source>
        <translation>Gatillo izquierdo</translation>
    </message>
    <message>
        <source>右扳机</source>
        <translation>Gatillo derecho</translation>
    </message>
    <message>
        <source>扳机宏</source>
        <translation>Macro de gatillo</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Desactivada</translation>
    </message>
    <message>
        <source>M3</source>
        <translation>M3</translation>
    </message>
    <message>
        <source>M4</source>
        <translation>M4</translation>
    </message>
    <message>
        <source>宏扳机触发阈值</source>
        <translation>Umbral de activación de la macro</translation>
    </message>
    <message>
        <source>自定义</source>
        <translation>Personalizada</translation>
    </message>
    <message>
        <source>默认</source>
        <translation>Predeterminada</translation>
    </message>
    <message>
        <source>快速</source>
        <translation>Rápida</translation>
    </message>
    <message>
        <source>缓慢</source>
        <translation>Lenta</translation>
    </message>
    <message>
        <source>X-物理行程</source>
        <translation>X: recorrido físico</translation>
    </message>
    <message>
        <source>Y-输出行程</source>
        <translation>Y: recorrido de salida</translation>
    </message>
    <message>
        <source>响应曲线</source>
        <translation>Curva de respuesta</translation>
    </message>
</context>
</TS>
