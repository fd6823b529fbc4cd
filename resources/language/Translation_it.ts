<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it_IT" sourcelanguage="zh_CN">
<context>
    <name>KeyCaps</name>
    <message>
        <source>退格</source>
        <translation>Back­space</translation>
    </message>
    <message>
        <source>大写锁定</source>
        <translation>Bloc Ma­iusc</translation>
    </message>
    <message>
        <source>回车</source>
        <translation>Invio</translation>
    </message>
    <message>
        <source>Shift</source>
        <translation>Ma­iusc</translation>
    </message>
    <message>
        <source>右 Shift</source>
        <translation>Ma­iusc destro</translation>
    </message>
    <message>
        <source>Ctrl</source>
        <translation>Ctrl</translation>
    </message>
    <message>
        <source>右 Ctrl</source>
        <translation>Ctrl destro</translation>
    </message>
    <message>
        <source>右 Alt</source>
        <translation>Alt Gr</translation>
    </message>
    <message>
        <source>空格</source>
        <translation>Spa­zio</translation>
    </message>
    <message>
        <source>Insert</source>
        <translation>Ins</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Canc</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Home</translation>
    </message>
    <message>
        <source>End</source>
        <translation>Fine</translation>
    </message>
    <message>
        <source>Page Up</source>
        <translation>Pag su</translation>
    </message>
    <message>
        <source>Page Down</source>
        <translation>Pag giù</translation>
    </message>
    <message>
        <source>Num Lock</source>
        <translation>Bloc Num</translation>
    </message>
    <message>
        <source>小键盘回车</source>
        <translation>Num Invio</translation>
    </message>
</context>
<context>
    <name>KeyCombinationHelp</name>
    <message>
        <source>组合键说明</source>
        <translation>Combinazioni di tasti</translation>
    </message>
</context>
<context>
    <name>ColorWheel</name>
    <message>
        <source>Form</source>
        <translation>Modulo</translation>
    </message>
</context>
<context>
    <name>SvgPicture</name>
    <message>
        <source>Form</source>
        <translation>Modulo</translation>
    </message>
</context>
<context>
    <name>ConfirmDialog</name>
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
    <name>Keyboard</name>
    <message>
        <source>%1：%2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>方向键移动起点，Shift 加方向键移动终点</source>
        <translation>Le frecce spostano l’inizio, Maiusc+frecce la fine</translation>
    </message>
    <message>
        <source>方向键移动该点，按住 Shift 每次移动十步</source>
        <translation>Le frecce spostano il punto; con Maiusc, a passi di dieci</translation>
    </message>
    <message>
        <source>曲线点 %1</source>
        <translation>punto della curva %1</translation>
    </message>
    <message>
        <source>关闭此窗口</source>
        <translation>Chiudi</translation>
    </message>
    <message>
        <source>%1（%2）</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>按下</source>
        <translation>premuto</translation>
    </message>
    <message>
        <source>输入 %1%，输出 %2%</source>
        <translation>ingresso %1%, uscita %2%</translation>
    </message>
</context>
<context>
    <name>KeyNames</name>
    <message>
        <source>左摇杆按键</source>
        <translation>Tasto levetta sinistra</translation>
    </message>
    <message>
        <source>右摇杆按键</source>
        <translation>Tasto levetta destra</translation>
    </message>
    <message>
        <source>返回键</source>
        <translation>Tasto Indietro</translation>
    </message>
    <message>
        <source>开始键</source>
        <translation>Tasto Start</translation>
    </message>
    <message>
        <source>HOME 键</source>
        <translation>Tasto HOME</translation>
    </message>
    <message>
        <source>十字键上</source>
        <translation>Croce su</translation>
    </message>
    <message>
        <source>十字键下</source>
        <translation>Croce giù</translation>
    </message>
    <message>
        <source>十字键左</source>
        <translation>Croce sinistra</translation>
    </message>
    <message>
        <source>十字键右</source>
        <translation>Croce destra</translation>
    </message>
    <message>
        <source>退格键</source>
        <translation>Backspace</translation>
    </message>
    <message>
        <source>大写锁定键</source>
        <translation>Bloc Maiusc</translation>
    </message>
    <message>
        <source>回车键</source>
        <translation>Invio</translation>
    </message>
    <message>
        <source>左 Shift</source>
        <translation>Maiusc sinistro</translation>
    </message>
    <message>
        <source>右 Shift</source>
        <translation>Maiusc destro</translation>
    </message>
    <message>
        <source>左 Ctrl</source>
        <translation>Ctrl sinistro</translation>
    </message>
    <message>
        <source>右 Ctrl</source>
        <translation>Ctrl destro</translation>
    </message>
    <message>
        <source>左 Alt</source>
        <translation>Alt sinistro</translation>
    </message>
    <message>
        <source>右 Alt</source>
        <translation>Alt Gr</translation>
    </message>
    <message>
        <source>Windows 键</source>
        <translation>Tasto Windows</translation>
    </message>
    <message>
        <source>空格键</source>
        <translation>Barra spaziatrice</translation>
    </message>
    <message>
        <source>Insert</source>
        <translation>Ins</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Canc</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Home</translation>
    </message>
    <message>
        <source>End</source>
        <translation>Fine</translation>
    </message>
    <message>
        <source>Page Up</source>
        <translation>Pag su</translation>
    </message>
    <message>
        <source>Page Down</source>
        <translation>Pag giù</translation>
    </message>
    <message>
        <source>方向键上</source>
        <translation>Freccia su</translation>
    </message>
    <message>
        <source>方向键下</source>
        <translation>Freccia giù</translation>
    </message>
    <message>
        <source>方向键左</source>
        <translation>Freccia sinistra</translation>
    </message>
    <message>
        <source>方向键右</source>
        <translation>Freccia destra</translation>
    </message>
    <message>
        <source>小键盘 %1</source>
        <translation>Tastierino %1</translation>
    </message>
    <message>
        <source>左</source>
        <translation>sinistra</translation>
    </message>
    <message>
        <source>右</source>
        <translation>destra</translation>
    </message>
    <message>
        <source>上</source>
        <translation>su</translation>
    </message>
    <message>
        <source>下</source>
        <translation>giù</translation>
    </message>
    <message>
        <source>左上</source>
        <translation>su a sinistra</translation>
    </message>
    <message>
        <source>左下</source>
        <translation>giù a sinistra</translation>
    </message>
    <message>
        <source>右上</source>
        <translation>su a destra</translation>
    </message>
    <message>
        <source>右下</source>
        <translation>giù a destra</translation>
    </message>
    <message>
        <source>左摇杆：%1</source>
        <translation>Levetta sinistra: %1</translation>
    </message>
    <message>
        <source>右摇杆：%1</source>
        <translation>Levetta destra: %1</translation>
    </message>
    <message>
        <source>无按键</source>
        <translation>Nessun tasto</translation>
    </message>
</context>
<context>
    <name>MacroPage</name>
    <message>
        <source>返回配置列表</source>
        <translation>Torna ai profili</translation>
    </message>
    <message>
        <source>编辑宏 %1</source>
        <translation>Modifica la macro %1</translation>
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
        <translation>Scala 4K</translation>
    </message>
    <message>
        <source>界面放大两倍，适合4K屏幕，重启软件后生效</source>
        <translation>Raddoppia le dimensioni dell’interfaccia per gli schermi 4K. Attivo dopo il riavvio.</translation>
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
        <translation>Tasti</translation>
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
        <translation>Giroscopio</translation>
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
        <source>正在读取配置，请稍等……</source>
        <translation>Lettura del profilo, attendi…</translation>
    </message>
    <message>
        <source>控制器已断开：尚未保存的更改没有写入控制器。</source>
        <translation>Il controller è stato scollegato: le modifiche non salvate non sono state scritte.</translation>
    </message>
    <message>
        <source>语言</source>
        <translation>Lingua</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Impostazioni</translation>
    </message>
    <message>
        <source>最小化</source>
        <translation>Riduci a icona</translation>
    </message>
    <message>
        <source>没有打开的配置，无法保存。请先在配置列表中打开一个配置。</source>
        <translation>Nessun profilo è aperto, quindi non si può salvare nulla. Apri prima un profilo dall’elenco dei profili.</translation>
    </message>
    <message>
        <source>配置没有从控制器完整读取，无法保存。请返回配置列表，重新打开这个配置。</source>
        <translation>Il profilo non è stato letto per intero dal controller, quindi non si può salvare. Torna all’elenco dei profili e riapri questo profilo.</translation>
    </message>
    <message>
        <source>界面放大两倍，适合4K屏幕；不勾选时跟随桌面的缩放</source>
        <translation>Raddoppia le dimensioni dell’interfaccia per gli schermi 4K; se non selezionato, vale la scala del desktop.</translation>
    </message>
    <message>
        <source>窗口已最小化，程序仍在运行。要退出，请在设置中将“关闭窗口时”设为“关闭软件”。</source>
        <translation>Ridotta a icona; il programma resta in esecuzione. Per uscire, imposta «Alla chiusura della finestra» su «Esci» nelle impostazioni.</translation>
    </message>
    <message>
        <source>正在编辑%1</source>
        <translation>In modifica: %1</translation>
    </message>
    <message>
        <source>正在编辑%1 · 控制器正在使用%2</source>
        <translation>In modifica: %1 · il controller usa %2</translation>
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
        <translation>Salvataggio in corso, attendi…</translation>
    </message>
</context>
<context>
    <name>PictureGuide</name>
    <message>
        <source>请连接手柄</source>
        <translation>Collega il controller</translation>
    </message>
    <message>
        <source>使用 USB 数据线将 KARVONITE T8 Air 连接到电脑</source>
        <translation>Usa un cavo USB per collegare il KARVONITE T8 Air al computer</translation>
    </message>
    <message>
        <source>连接手柄</source>
        <translation>Collegalo</translation>
    </message>
    <message>
        <source>将数据线插入手柄和电脑的 USB 接口</source>
        <translation>Collega il cavo al controller e a una porta USB</translation>
    </message>
    <message>
        <source>等待识别</source>
        <translation>Attendi un momento</translation>
    </message>
    <message>
        <source>电脑识别手柄后将自动进入配置页面</source>
        <translation>La pagina dei profili si apre appena il controller viene rilevato</translation>
    </message>
    <message>
        <source>选择配置</source>
        <translation>Scegli un profilo</translation>
    </message>
    <message>
        <source>选择一个配置，点击编辑开始设置</source>
        <translation>Scegli un profilo e fai clic su Modifica</translation>
    </message>
    <message>
        <source>未能识别？请换一根数据线或换一个 USB 接口后重试</source>
        <translation>Non rilevato? Prova un altro cavo o un’altra porta USB.</translation>
    </message>
</context>
<context>
    <name>PictureKeyComb</name>
    <message>
        <source>长按 HOME 3 秒</source>
        <translation>Mantieni HOME 3 s</translation>
    </message>
    <message>
        <source>切换配置 1 – 4</source>
        <translation>Cambia profilo (1–4)</translation>
    </message>
    <message>
        <source>开启 / 关闭灯光</source>
        <translation>Accendi / spegni le luci</translation>
    </message>
    <message>
        <source>开启 / 关闭体感</source>
        <translation>Attiva / disattiva il giroscopio</translation>
    </message>
    <message>
        <source>调节震动强度</source>
        <translation>Regola la vibrazione</translation>
    </message>
    <message>
        <source>设置 / 取消按键连击</source>
        <translation>Attiva / disattiva il turbo del tasto</translation>
    </message>
    <message>
        <source>开机 / 关机</source>
        <translation>Accendi / spegni</translation>
    </message>
</context>
<context>
    <name>SettingsPopup</name>
    <message>
        <source>设置</source>
        <translation>Impostazioni</translation>
    </message>
    <message>
        <source>驱动更新</source>
        <translation>Aggiornamenti firmware</translation>
    </message>
    <message>
        <source>开机启动</source>
        <translation>Avvia all’accesso</translation>
    </message>
    <message>
        <source>飞鼠功能</source>
        <translation>Air mouse</translation>
    </message>
    <message>
        <source>主播窗口</source>
        <translation>Finestra streamer</translation>
    </message>
    <message>
        <source>勾选后立即检查控制器是否有新固件</source>
        <translation>Se selezionata, controlla subito se esiste un firmware più recente per il controller.</translation>
    </message>
    <message>
        <source>关闭窗口时</source>
        <translation>Alla chiusura della finestra</translation>
    </message>
    <message>
        <source>最小化</source>
        <translation>Riduci</translation>
    </message>
    <message>
        <source>关闭软件</source>
        <translation>Esci</translation>
    </message>
    <message>
        <source>更换背景</source>
        <translation>Sfondo</translation>
    </message>
    <message>
        <source>默认</source>
        <translation>Predefinito</translation>
    </message>
    <message>
        <source>自定义</source>
        <translation>Personalizzato</translation>
    </message>
    <message>
        <source>选择背景图片</source>
        <translation>Scegli un’immagine di sfondo</translation>
    </message>
    <message>
        <source>图片 (*.png *.jpg *.jpeg *.bmp *.webp)</source>
        <translation>Immagini (*.png *.jpg *.jpeg *.bmp *.webp)</translation>
    </message>
    <message>
        <source>托盘图标</source>
        <translation>Icona nell’area di notifica</translation>
    </message>
    <message>
        <source>在系统托盘中显示图标。选择“最小化”时，关闭窗口会将其隐藏到托盘。</source>
        <translation>Mostra un’icona nell’area di notifica. Se è scelto “Riduci”, chiudere la finestra la nasconde lì.</translation>
    </message>
    <message>
        <source>接收器固件版本：</source>
        <translation>Firmware del ricevitore: </translation>
    </message>
    <message>
        <source>手柄固件版本：</source>
        <translation>Firmware del controller: </translation>
    </message>
</context>
<context>
    <name>CurvePoint</name>
    <message>
        <source>Form</source>
        <translation>Modulo</translation>
    </message>
</context>
<context>
    <name>TrayIcon</name>
    <message>
        <source>控制器已连接</source>
        <translation>Controller connesso</translation>
    </message>
    <message>
        <source>控制器未连接</source>
        <translation>Controller non connesso</translation>
    </message>
    <message>
        <source>当前配置：%1</source>
        <translation>Profilo attivo: %1</translation>
    </message>
    <message>
        <source>打开主窗口</source>
        <translation>Apri la finestra</translation>
    </message>
    <message>
        <source>主播窗口</source>
        <translation>Finestra streamer</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>Esci</translation>
    </message>
    <message>
        <source>程序仍在托盘中运行。点击托盘图标打开窗口，或在它的菜单中退出。</source>
        <translation>Il programma resta in esecuzione nell’area di notifica. Fai clic sull’icona per aprire la finestra o esci dal suo menu.</translation>
    </message>
</context>
<context>
    <name>UnsavedDialog</name>
    <message>
        <source>未保存的更改</source>
        <translation>Modifiche non salvate</translation>
    </message>
    <message>
        <source>以下页面的更改尚未保存到控制器：%1。离开前要保存吗？</source>
        <translation>Le modifiche di queste pagine non sono ancora salvate sul controller: %1. Vuoi salvarle prima di uscire?</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Salva</translation>
    </message>
    <message>
        <source>不保存</source>
        <translation>Non salvare</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>以下页面的更改尚未保存到控制器：%1。要导出哪一份配置？</source>
        <translation>Le modifiche di queste pagine non sono ancora salvate sul controller: %1. Quale versione del profilo vuoi esportare?</translation>
    </message>
    <message>
        <source>保存并导出</source>
        <translation>Salva ed esporta</translation>
    </message>
    <message>
        <source>导出控制器中的配置</source>
        <translation>Esporta il profilo del controller</translation>
    </message>
    <message>
        <source>“%1”页面的更改尚未保存到控制器。离开前要保存吗？</source>
        <translation>Le modifiche della pagina «%1» non sono ancora salvate sul controller. Vuoi salvarle prima di uscire?</translation>
    </message>
    <message>
        <source>“%1”页面的更改尚未保存到控制器。要导出哪一份配置？</source>
        <translation>Le modifiche della pagina «%1» non sono ancora salvate sul controller. Quale versione del profilo vuoi esportare?</translation>
    </message>
</context>
<context>
    <name>PageBase</name>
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
    <message>
        <source>有尚未保存到控制器的更改</source>
        <translation>Alcune modifiche non sono ancora salvate sul controller</translation>
    </message>
    <message>
        <source>返回配置列表</source>
        <translation>Torna ai profili</translation>
    </message>
</context>
<context>
    <name>TurboPage</name>
    <message>
        <source>关闭</source>
        <translation>Disattivo</translation>
    </message>
    <message>
        <source>按住</source>
        <translation>Mantieni</translation>
    </message>
    <message>
        <source>单击</source>
        <translation>Alterna</translation>
    </message>
    <message>
        <source>速度:</source>
        <translation>Velocità:</translation>
    </message>
    <message>
        <source>连发速度:</source>
        <translation>Frequenza turbo:</translation>
    </message>
    <message>
        <source>慢</source>
        <translation>Lento</translation>
    </message>
    <message>
        <source>快</source>
        <translation>Veloce</translation>
    </message>
    <message>
        <source>按住：需要持续按住按键，才会连击，松开按键则停止连击</source>
        <translation>Mantieni: il tasto si ripete finché è premuto e si ferma al rilascio.</translation>
    </message>
    <message>
        <source>单击：只需单击一次按键，会持续，再次单击按键则停止连击</source>
        <translation>Alterna: premi il tasto una volta per avviare la ripetizione, di nuovo per fermarla.</translation>
    </message>
    <message>
        <source>亮起</source>
        <translation>acceso</translation>
    </message>
    <message>
        <source>降低速度</source>
        <translation>Riduci la velocità</translation>
    </message>
    <message>
        <source>提高速度</source>
        <translation>Aumenta la velocità</translation>
    </message>
</context>
<context>
    <name>MotionPage</name>
    <message>
        <source>体感</source>
        <translation>Giroscopio</translation>
    </message>
    <message>
        <source>体感实时反馈</source>
        <translation>Giroscopio in tempo reale</translation>
    </message>
    <message>
        <source>体感校准</source>
        <translation>Calibra il giroscopio</translation>
    </message>
    <message>
        <source>体感映射</source>
        <translation>Mappatura del giroscopio</translation>
    </message>
    <message>
        <source>体感触发</source>
        <translation>Attivazione del giroscopio</translation>
    </message>
    <message>
        <source>持续</source>
        <translation>Sempre</translation>
    </message>
    <message>
        <source>单击</source>
        <translation>Alterna</translation>
    </message>
    <message>
        <source>按住</source>
        <translation>Mantieni</translation>
    </message>
    <message>
        <source>体感死区</source>
        <translation>Zona morta del giroscopio</translation>
    </message>
    <message>
        <source>体感灵敏度</source>
        <translation>Sensibilità del giroscopio</translation>
    </message>
    <message>
        <source>十字键</source>
        <translation>Croce</translation>
    </message>
    <message>
        <source>左摇杆</source>
        <translation>Levetta sinistra</translation>
    </message>
    <message>
        <source>右摇杆</source>
        <translation>Levetta destra</translation>
    </message>
    <message>
        <source>鼠标</source>
        <translation>Mouse</translation>
    </message>
    <message>
        <source>请稍等,体感校准中.....</source>
        <translation>Calibrazione del giroscopio, attendi…</translation>
    </message>
    <message>
        <source>控制器未响应，体感校准未开始。</source>
        <translation>Il controller non ha risposto; la calibrazione non è stata avviata.</translation>
    </message>
    <message>
        <source>亮起</source>
        <translation>accesa</translation>
    </message>
</context>
<context>
    <name>ProfilePage</name>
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
    <message>
        <source>导出失败：控制器没有应答，未写入文件。</source>
        <translation>Esportazione non riuscita: il controller non ha risposto; nessun file è stato scritto.</translation>
    </message>
    <message>
        <source>配置%1没有从控制器完整读取，页面没有更新，现在无法保存。请稍后重新打开这个配置。</source>
        <translation>Il profilo %1 non è stato letto per intero dal controller. Le pagine non sono state aggiornate e ora non si può salvare nulla. Riapri questo profilo tra poco.</translation>
    </message>
    <message>
        <source>没有导出：更改没有保存到控制器。</source>
        <translation>Non è stato esportato nulla: le modifiche non sono state salvate sul controller.</translation>
    </message>
    <message>
        <source>已导出配置%1：%2</source>
        <translation>Profilo %1 esportato in %2</translation>
    </message>
    <message>
        <source>已保存更改并导出配置%1：%2</source>
        <translation>Modifiche salvate e profilo %1 esportato in %2</translation>
    </message>
    <message>
        <source>已导出配置%1在控制器中的设置，文件中没有尚未保存的更改：%2</source>
        <translation>Profilo %1 esportato così com’è sul controller, senza le modifiche non salvate: %2</translation>
    </message>
    <message>
        <source>无法读取这个文件</source>
        <translation>il file non si può leggere</translation>
    </message>
    <message>
        <source>文件太大（超过 %1 KB）</source>
        <translation>il file è troppo grande (oltre %1 KB)</translation>
    </message>
    <message>
        <source>文件不是有效的 JSON（第 %1 个字节附近）</source>
        <translation>il file non è un JSON valido (vicino al byte %1)</translation>
    </message>
    <message>
        <source>文件的内容不是一个 JSON 对象</source>
        <translation>il contenuto del file non è un oggetto JSON</translation>
    </message>
    <message>
        <source>成员 %1 不是一个对象</source>
        <translation>il membro %1 non è un oggetto</translation>
    </message>
    <message>
        <source>缺少成员 %1</source>
        <translation>manca il membro %1</translation>
    </message>
    <message>
        <source>成员 %1 的值 %2 不是文本</source>
        <translation>il membro %1 ha il valore %2, che non è un testo</translation>
    </message>
    <message>
        <source>成员 %1 的值 %2 不是整数</source>
        <translation>il membro %1 ha il valore %2, che non è un numero intero</translation>
    </message>
    <message>
        <source>成员 %1 的值 %2 不在 %3 到 %4 之间</source>
        <translation>il membro %1 ha il valore %2, che non è compreso tra %3 e %4</translation>
    </message>
    <message>
        <source>导入失败：%1。没有打开配置。</source>
        <translation>Importazione non riuscita: %1. Nessun profilo è stato aperto.</translation>
    </message>
    <message>
        <source>控制器正在使用</source>
        <translation>Attivo sul controller</translation>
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
        <translation>Nodo del dispositivo: %1 (proprietario %2:%3, permessi %4)</translation>
    </message>
    <message>
        <source>控制器已连接，但你没有打开它的权限。</source>
        <translation>Il controller è collegato, ma non hai il permesso di aprirlo.</translation>
    </message>
    <message>
        <source>本程序的 udev 规则没有安装在 udev 读取的文件夹里。请安装本程序的软件包（它会安装这条规则），或把 70-karvonite.rules 复制到 /etc/udev/rules.d/，然后在终端运行：</source>
        <translation>La regola udev di questo programma non è installata in una cartella letta da udev. Installa il pacchetto del programma (installa la regola) oppure copia 70-karvonite.rules in /etc/udev/rules.d/, poi esegui in un terminale:</translation>
    </message>
    <message>
        <source>本程序的 udev 规则已安装（%1），但还没有用于这个控制器。请在终端运行：</source>
        <translation>La regola udev di questo programma è installata (%1), ma non è ancora stata applicata a questo controller. Esegui in un terminale:</translation>
    </message>
    <message>
        <source>udev 没有运行，规则不会生效：请让管理员把设备节点的权限改为你可以读写。</source>
        <translation>udev non è in esecuzione, quindi la regola non ha effetto: chiedi all’amministratore di darti i permessi di lettura e scrittura sul nodo del dispositivo.</translation>
    </message>
    <message>
        <source>找到控制器，正在连接……</source>
        <translation>Controller trovato, connessione in corso…</translation>
    </message>
    <message>
        <source>控制器已连接，但另一个程序正在使用它。</source>
        <translation>Il controller è collegato, ma un altro programma lo sta usando.</translation>
    </message>
    <message>
        <source>请关闭正在使用它的程序（也可能是本程序的另一个窗口），控制器会自动连接。</source>
        <translation>Chiudi il programma che lo sta usando (potrebbe essere un’altra finestra di questo programma); poi il controller si collega da solo.</translation>
    </message>
    <message>
        <source>控制器已连接，但无法打开：%1。</source>
        <translation>Il controller è collegato, ma non si riesce ad aprirlo: %1.</translation>
    </message>
    <message>
        <source>请重新插拔控制器，或换一个 USB 接口。</source>
        <translation>Scollega il controller e ricollegalo, oppure prova un’altra porta USB.</translation>
    </message>
    <message>
        <source>虚拟控制器没有应答：请关闭其他正在使用它的程序，或重新启动虚拟控制器。</source>
        <translation>Il controller virtuale non risponde: chiudi gli altri programmi che lo usano, oppure riavvia il controller virtuale.</translation>
    </message>
</context>
<context>
    <name>HintWindow</name>
    <message>
        <source>体感校准</source>
        <translation>Calibra il giroscopio</translation>
    </message>
    <message>
        <source>请稍等,体感校准中.....</source>
        <translation>Calibrazione del giroscopio, attendi…</translation>
    </message>
    <message>
        <source>摇杆扳机校准</source>
        <translation>Calibra le levette e i grilletti</translation>
    </message>
    <message>
        <source>请稍等,摇杆扳机校准中.....</source>
        <translation>Calibrazione delle levette e dei grilletti, attendi…</translation>
    </message>
</context>
<context>
    <name>TestPage</name>
    <message>
        <source>震动测试</source>
        <translation>Test di vibrazione</translation>
    </message>
    <message>
        <source>体感校准</source>
        <translation>Calibra il giroscopio</translation>
    </message>
    <message>
        <source>摇杆扳机校准</source>
        <translation>Calibra le levette e i grilletti</translation>
    </message>
    <message>
        <source>请稍等,体感校准中.....</source>
        <translation>Calibrazione del giroscopio, attendi…</translation>
    </message>
    <message>
        <source>请稍等,摇杆扳机校准中.....</source>
        <translation>Calibrazione delle levette e dei grilletti, attendi…</translation>
    </message>
</context>
<context>
    <name>KeyPage</name>
    <message>
        <source>Switch布局</source>
        <translation>Layout Nintendo Switch</translation>
    </message>
    <message>
        <source>%1：映射为 %2</source>
        <translation>%1: invia %2</translation>
    </message>
</context>
<context>
    <name>KeyPicker</name>
    <message>
        <source>手柄</source>
        <translation>Controller</translation>
    </message>
    <message>
        <source>键盘</source>
        <translation>Tastiera</translation>
    </message>
    <message>
        <source>鼠标</source>
        <translation>Mouse</translation>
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
        <translation>Accendi le luci</translation>
    </message>
    <message>
        <source>模式设置</source>
        <translation>Modalità</translation>
    </message>
    <message>
        <source>亮度设置</source>
        <translation>Luminosità</translation>
    </message>
    <message>
        <source>颜色设置</source>
        <translation>Colore</translation>
    </message>
    <message>
        <source>常亮</source>
        <translation>Fissa</translation>
    </message>
    <message>
        <source>呼吸</source>
        <translation>Respiro</translation>
    </message>
    <message>
        <source>自定义颜色</source>
        <translation>Colore personalizzato</translation>
    </message>
    <message>
        <source>选第一个色块后，可在右侧色环上取色</source>
        <translation>Con il primo campione selezionato, scegli un colore sul cerchio a destra.</translation>
    </message>
    <message>
        <source>红色</source>
        <translation>rosso</translation>
    </message>
    <message>
        <source>橙色</source>
        <translation>arancione</translation>
    </message>
    <message>
        <source>黄色</source>
        <translation>giallo</translation>
    </message>
    <message>
        <source>绿色</source>
        <translation>verde</translation>
    </message>
    <message>
        <source>青色</source>
        <translation>ciano</translation>
    </message>
    <message>
        <source>蓝色</source>
        <translation>blu</translation>
    </message>
    <message>
        <source>白色</source>
        <translation>bianco</translation>
    </message>
    <message>
        <source>色环</source>
        <translation>ruota dei colori</translation>
    </message>
    <message>
        <source>方向键改变色相</source>
        <translation>Le frecce cambiano la tonalità</translation>
    </message>
</context>
<context>
    <name>MacroEditor</name>
    <message>
        <source>保存</source>
        <translation>Salva</translation>
    </message>
    <message>
        <source>撤销</source>
        <translation>Annulla passo</translation>
    </message>
    <message>
        <source>清空</source>
        <translation>Cancella</translation>
    </message>
    <message>
        <source>录制中</source>
        <translation>Registrazione…</translation>
    </message>
    <message>
        <source>点击录制</source>
        <translation>Fai clic per registrare</translation>
    </message>
    <message>
        <source>循环</source>
        <translation>Ripetizione</translation>
    </message>
    <message>
        <source>循环间隔</source>
        <translation>Intervallo di ripetizione</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Disattivata</translation>
    </message>
    <message>
        <source>按住</source>
        <translation>Mantieni</translation>
    </message>
    <message>
        <source>单击</source>
        <translation>Alterna</translation>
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
        <translation>L’intervallo è al massimo %1</translation>
    </message>
    <message>
        <source>循环间隔太长，最长 %1。宏没有保存。</source>
        <translation>L’intervallo di ripetizione è troppo lungo: al massimo %1. La macro non è stata salvata.</translation>
    </message>
    <message>
        <source>第 %1 步时长（毫秒）</source>
        <translation>Durata del passo %1 (ms)</translation>
    </message>
    <message>
        <source>录制</source>
        <translation>Registra</translation>
    </message>
    <message>
        <source>返回宏列表</source>
        <translation>Torna alle macro</translation>
    </message>
    <message>
        <source>滚动按键行</source>
        <translation>Scorri le righe dei tasti</translation>
    </message>
</context>
<context>
    <name>MediaKeysTab</name>
    <message>
        <source>加音量</source>
        <translation>Volume su</translation>
    </message>
    <message>
        <source>减音量</source>
        <translation>Volume giù</translation>
    </message>
    <message>
        <source>静音</source>
        <translation>Muto</translation>
    </message>
    <message>
        <source>播放</source>
        <translation>Riproduci</translation>
    </message>
    <message>
        <source>暂停</source>
        <translation>Pausa</translation>
    </message>
    <message>
        <source>截图</source>
        <translation>Screenshot</translation>
    </message>
    <message>
        <source>多任务</source>
        <translation>Vista attività</translation>
    </message>
    <message>
        <source>上翻页</source>
        <translation>Pagina su</translation>
    </message>
    <message>
        <source>下翻页</source>
        <translation>Pagina giù</translation>
    </message>
</context>
<context>
    <name>MouseKeysTab</name>
    <message>
        <source>鼠标左键点击</source>
        <translation>Clic sinistro</translation>
    </message>
    <message>
        <source>鼠标中键点击</source>
        <translation>Clic centrale</translation>
    </message>
    <message>
        <source>鼠标右键点击</source>
        <translation>Clic destro</translation>
    </message>
    <message>
        <source>鼠标前进键点击</source>
        <translation>Tasto Avanti</translation>
    </message>
    <message>
        <source>鼠标后退键点击</source>
        <translation>Tasto Indietro</translation>
    </message>
    <message>
        <source>滚轮上</source>
        <translation>Rotella su</translation>
    </message>
    <message>
        <source>滚轮下</source>
        <translation>Rotella giù</translation>
    </message>
</context>
<context>
    <name>OtherPage</name>
    <message>
        <source>固件升级</source>
        <translation>Aggiorna firmware</translation>
    </message>
    <message>
        <source>体感校准</source>
        <translation>Calibra il giroscopio</translation>
    </message>
    <message>
        <source>摇杆扳机校准</source>
        <translation>Calibra le levette e i grilletti</translation>
    </message>
    <message>
        <source>恢复出厂设置</source>
        <translation>Ripristina valori di fabbrica</translation>
    </message>
    <message>
        <source>组合键说明</source>
        <translation>Combinazioni di tasti</translation>
    </message>
    <message>
        <source>自动关机</source>
        <translation>Spegnimento automatico dopo</translation>
    </message>
    <message>
        <source>分钟</source>
        <translation>minuti</translation>
    </message>
    <message>
        <source>永不</source>
        <translation>Mai</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Avviso</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>服务器通讯异常！</source>
        <translation>Impossibile contattare il server di aggiornamento.</translation>
    </message>
    <message>
        <source>获取版本信息失败！</source>
        <translation>Impossibile ottenere le informazioni sulla versione.</translation>
    </message>
    <message>
        <source>当前固件版本已是最新版本！</source>
        <translation>Il firmware è aggiornato.</translation>
    </message>
    <message>
        <source>当前固件版本不是最新版本，是否需要升级？</source>
        <translation>È disponibile un firmware più recente. Vuoi aggiornarlo ora?</translation>
    </message>
    <message>
        <source>未配置固件更新服务，无法检查新版本。</source>
        <translation>Nessun servizio di aggiornamento firmware configurato: impossibile eseguire il controllo.</translation>
    </message>
    <message>
        <source>升级程序超出大小限制，已停止下载。</source>
        <translation>Il programma di aggiornamento supera il limite di dimensioni; download interrotto.</translation>
    </message>
    <message>
        <source>升级程序校验失败，已删除。</source>
        <translation>Il checksum del programma di aggiornamento non corrisponde; il file è stato eliminato.</translation>
    </message>
    <message>
        <source>无法将升级程序保存到下载文件夹。</source>
        <translation>Impossibile salvare il programma di aggiornamento nella cartella Download.</translation>
    </message>
    <message>
        <source>取消下载</source>
        <translation>Annulla download</translation>
    </message>
    <message>
        <source>服务器响应超时，已停止。</source>
        <translation>Il server ha impiegato troppo tempo a rispondere; operazione interrotta.</translation>
    </message>
    <message>
        <source>无法启动升级程序：%1</source>
        <translation>Impossibile avviare il programma di aggiornamento: %1</translation>
    </message>
    <message>
        <source>升级程序已保存到 %1。它只能在 Windows 上运行。是否打开所在文件夹？</source>
        <translation>Il programma di aggiornamento è stato salvato come %1. Funziona solo su Windows. Vuoi aprire la cartella?</translation>
    </message>
    <message>
        <source>恢复出厂设置将清除控制器上四个配置的全部设置，是否继续？</source>
        <translation>Il ripristino cancella le impostazioni di tutti e quattro i profili del controller. Vuoi continuare?</translation>
    </message>
    <message>
        <source>重置设备成功！</source>
        <translation>Il controller è stato ripristinato alle impostazioni di fabbrica.</translation>
    </message>
    <message>
        <source>重置设备失败！</source>
        <translation>Impossibile ripristinare il controller.</translation>
    </message>
    <message>
        <source>请稍等,体感校准中.....</source>
        <translation>Calibrazione del giroscopio, attendi…</translation>
    </message>
    <message>
        <source>请稍等,摇杆扳机校准中.....</source>
        <translation>Calibrazione delle levette e dei grilletti, attendi…</translation>
    </message>
    <message>
        <source>固件更新服务没有提供升级程序的校验值，因此不下载它。</source>
        <translation>Il servizio di aggiornamento firmware non ha fornito alcun checksum per il programma di aggiornamento, quindi non viene scaricato.</translation>
    </message>
    <message>
        <source>自动关机：</source>
        <translation>Spegnimento automatico:</translation>
    </message>
</context>
<context>
    <name>StickDirectionPicker</name>
    <message>
        <source>取消</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>选择</source>
        <translation>Scegli</translation>
    </message>
</context>
<context>
    <name>StickPage</name>
    <message>
        <source>左摇杆</source>
        <translation>Levetta sinistra</translation>
    </message>
    <message>
        <source>右摇杆</source>
        <translation>Levetta destra</translation>
    </message>
    <message>
        <source>输出最大值</source>
        <translation>Uscita massima</translation>
    </message>
    <message>
        <source>X反向</source>
        <translation>Inverti X</translation>
    </message>
    <message>
        <source>Y反向</source>
        <translation>Inverti Y</translation>
    </message>
    <message>
        <source>直线修正</source>
        <translation>Correzione lineare</translation>
    </message>
    <message>
        <source>外形死区</source>
        <translation>Forma della zona morta</translation>
    </message>
    <message>
        <source>方形</source>
        <translation>Quadrato</translation>
    </message>
    <message>
        <source>椭圆</source>
        <translation>Ellisse</translation>
    </message>
    <message>
        <source>纯圆</source>
        <translation>Cerchio</translation>
    </message>
    <message>
        <source>曲线应用</source>
        <translation>Modalità curva</translation>
    </message>
    <message>
        <source>持续</source>
        <translation>Sempre</translation>
    </message>
    <message>
        <source>单击</source>
        <translation>Alterna</translation>
    </message>
    <message>
        <source>按住</source>
        <translation>Mantieni</translation>
    </message>
    <message>
        <source>自定义</source>
        <translation>Personalizzata</translation>
    </message>
    <message>
        <source>默认</source>
        <translation>Predefinita</translation>
    </message>
    <message>
        <source>快速</source>
        <translation>Veloce</translation>
    </message>
    <message>
        <source>缓慢</source>
        <translation>Lenta</translation>
    </message>
    <message>
        <source>X-物理行程</source>
        <translation>X: corsa fisica</translation>
    </message>
    <message>
        <source>Y-输出行程</source>
        <translation>Y: corsa in uscita</translation>
    </message>
    <message>
        <source>响应曲线</source>
        <translation>Curva di risposta</translation>
    </message>
    <message>
        <source>实时位置</source>
        <translation>Posizione in tempo reale</translation>
    </message>
</context>
<context>
    <name>VibrationPage</name>
    <message>
        <source>左马达</source>
        <translation>Motore sinistro</translation>
    </message>
    <message>
        <source>右马达</source>
        <translation>Motore destro</translation>
    </message>
    <message>
        <source>点击档位，马达即按该强度震动一下</source>
        <translation>Fai clic su un livello per sentire il motore a quell’intensità.</translation>
    </message>
    <message>
        <source>%1 档</source>
        <translation>livello %1</translation>
    </message>
</context>
<context>
    <name>TriggerPage</name>
    <message>
        <source>左扳机</source>
        <translation>Grilletto sinistro</translation>
    </message>
    <message>
        <source>右扳机</source>
        <translation>Grilletto destro</translation>
    </message>
    <message>
        <source>扳机宏</source>
        <translation>Macro grilletto</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Disattivata</translation>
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
        <translation>Soglia di attivazione macro</translation>
    </message>
    <message>
        <source>自定义</source>
        <translation>Personalizzata</translation>
    </message>
    <message>
        <source>默认</source>
        <translation>Predefinita</translation>
    </message>
    <message>
        <source>快速</source>
        <translation>Veloce</translation>
    </message>
    <message>
        <source>缓慢</source>
        <translation>Lenta</translation>
    </message>
    <message>
        <source>X-物理行程</source>
        <translation>X: corsa fisica</translation>
    </message>
    <message>
        <source>Y-输出行程</source>
        <translation>Y: corsa in uscita</translation>
    </message>
    <message>
        <source>响应曲线</source>
        <translation>Curva di risposta</translation>
    </message>
</context>
</TS>
