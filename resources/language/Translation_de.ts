<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="zh_CN">
<context>
    <name>KeyCaps</name>
    <message>
        <source>退格</source>
        <translation>Rück­taste</translation>
    </message>
    <message>
        <source>大写锁定</source>
        <translation>Fest­stell­taste</translation>
    </message>
    <message>
        <source>回车</source>
        <translation>Ein­gabe</translation>
    </message>
    <message>
        <source>Shift</source>
        <translation>Um­schalt</translation>
    </message>
    <message>
        <source>右 Shift</source>
        <translation>Um­schalt rechts</translation>
    </message>
    <message>
        <source>Ctrl</source>
        <translation>Strg</translation>
    </message>
    <message>
        <source>右 Ctrl</source>
        <translation>Strg rechts</translation>
    </message>
    <message>
        <source>右 Alt</source>
        <translation>Alt Gr</translation>
    </message>
    <message>
        <source>空格</source>
        <translation>Leer­taste</translation>
    </message>
    <message>
        <source>Insert</source>
        <translation>Einfg</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Entf</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Pos1</translation>
    </message>
    <message>
        <source>End</source>
        <translation>Ende</translation>
    </message>
    <message>
        <source>Page Up</source>
        <translation>Bild auf</translation>
    </message>
    <message>
        <source>Page Down</source>
        <translation>Bild ab</translation>
    </message>
    <message>
        <source>Num Lock</source>
        <translation>Num</translation>
    </message>
    <message>
        <source>小键盘回车</source>
        <translation>Num Ein­gabe</translation>
    </message>
</context>
<context>
    <name>KeyCombinationHelp</name>
    <message>
        <source>组合键说明</source>
        <translation>Tastenkombinationen</translation>
    </message>
</context>
<context>
    <name>ColorWheel</name>
    <message>
        <source>Form</source>
        <translation>Formular</translation>
    </message>
</context>
<context>
    <name>SvgPicture</name>
    <message>
        <source>Form</source>
        <translation>Formular</translation>
    </message>
</context>
<context>
    <name>ConfirmDialog</name>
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
    <name>Keyboard</name>
    <message>
        <source>%1：%2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>方向键移动起点，Shift 加方向键移动终点</source>
        <translation>Pfeiltasten verschieben den Anfang, Umschalt+Pfeiltasten das Ende</translation>
    </message>
    <message>
        <source>方向键移动该点，按住 Shift 每次移动十步</source>
        <translation>Pfeiltasten verschieben den Punkt, mit Umschalt in Zehnerschritten</translation>
    </message>
    <message>
        <source>曲线点 %1</source>
        <translation>Kurvenpunkt %1</translation>
    </message>
    <message>
        <source>关闭此窗口</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>%1（%2）</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>按下</source>
        <translation>gedrückt</translation>
    </message>
    <message>
        <source>输入 %1%，输出 %2%</source>
        <translation>Eingabe %1 %, Ausgabe %2 %</translation>
    </message>
</context>
<context>
    <name>KeyNames</name>
    <message>
        <source>左摇杆按键</source>
        <translation>Linke Stick-Taste</translation>
    </message>
    <message>
        <source>右摇杆按键</source>
        <translation>Rechte Stick-Taste</translation>
    </message>
    <message>
        <source>返回键</source>
        <translation>Zurück-Taste</translation>
    </message>
    <message>
        <source>开始键</source>
        <translation>Start-Taste</translation>
    </message>
    <message>
        <source>HOME 键</source>
        <translation>HOME-Taste</translation>
    </message>
    <message>
        <source>十字键上</source>
        <translation>Steuerkreuz oben</translation>
    </message>
    <message>
        <source>十字键下</source>
        <translation>Steuerkreuz unten</translation>
    </message>
    <message>
        <source>十字键左</source>
        <translation>Steuerkreuz links</translation>
    </message>
    <message>
        <source>十字键右</source>
        <translation>Steuerkreuz rechts</translation>
    </message>
    <message>
        <source>退格键</source>
        <translation>Rücktaste</translation>
    </message>
    <message>
        <source>大写锁定键</source>
        <translation>Feststelltaste</translation>
    </message>
    <message>
        <source>回车键</source>
        <translation>Eingabetaste</translation>
    </message>
    <message>
        <source>左 Shift</source>
        <translation>Umschalttaste links</translation>
    </message>
    <message>
        <source>右 Shift</source>
        <translation>Umschalttaste rechts</translation>
    </message>
    <message>
        <source>左 Ctrl</source>
        <translation>Strg links</translation>
    </message>
    <message>
        <source>右 Ctrl</source>
        <translation>Strg rechts</translation>
    </message>
    <message>
        <source>左 Alt</source>
        <translation>Alt links</translation>
    </message>
    <message>
        <source>右 Alt</source>
        <translation>Alt Gr</translation>
    </message>
    <message>
        <source>Windows 键</source>
        <translation>Windows-Taste</translation>
    </message>
    <message>
        <source>空格键</source>
        <translation>Leertaste</translation>
    </message>
    <message>
        <source>Insert</source>
        <translation>Einfg</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Entf</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Pos1</translation>
    </message>
    <message>
        <source>End</source>
        <translation>Ende</translation>
    </message>
    <message>
        <source>Page Up</source>
        <translation>Bild auf</translation>
    </message>
    <message>
        <source>Page Down</source>
        <translation>Bild ab</translation>
    </message>
    <message>
        <source>方向键上</source>
        <translation>Pfeil nach oben</translation>
    </message>
    <message>
        <source>方向键下</source>
        <translation>Pfeil nach unten</translation>
    </message>
    <message>
        <source>方向键左</source>
        <translation>Pfeil nach links</translation>
    </message>
    <message>
        <source>方向键右</source>
        <translation>Pfeil nach rechts</translation>
    </message>
    <message>
        <source>小键盘 %1</source>
        <translation>Ziffernblock %1</translation>
    </message>
    <message>
        <source>左</source>
        <translation>links</translation>
    </message>
    <message>
        <source>右</source>
        <translation>rechts</translation>
    </message>
    <message>
        <source>上</source>
        <translation>oben</translation>
    </message>
    <message>
        <source>下</source>
        <translation>unten</translation>
    </message>
    <message>
        <source>左上</source>
        <translation>oben links</translation>
    </message>
    <message>
        <source>左下</source>
        <translation>unten links</translation>
    </message>
    <message>
        <source>右上</source>
        <translation>oben rechts</translation>
    </message>
    <message>
        <source>右下</source>
        <translation>unten rechts</translation>
    </message>
    <message>
        <source>左摇杆：%1</source>
        <translation>Linker Stick: %1</translation>
    </message>
    <message>
        <source>右摇杆：%1</source>
        <translation>Rechter Stick: %1</translation>
    </message>
    <message>
        <source>无按键</source>
        <translation>Keine Taste</translation>
    </message>
</context>
<context>
    <name>MacroPage</name>
    <message>
        <source>返回配置列表</source>
        <translation>Zurück zu den Profilen</translation>
    </message>
    <message>
        <source>编辑宏 %1</source>
        <translation>Makro %1 bearbeiten</translation>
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
        <translation>4K-Skalierung</translation>
    </message>
    <message>
        <source>界面放大两倍，适合4K屏幕，重启软件后生效</source>
        <translation>Verdoppelt die Größe der Oberfläche für 4K-Bildschirme. Wird nach einem Neustart wirksam.</translation>
    </message>
    <message>
        <source>重启软件后生效</source>
        <translation>Wird nach einem Neustart wirksam</translation>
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
        <translation>Gyro</translation>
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
        <translation>Der Controller hat das Speichern nicht bestätigt; die Einstellungen wurden nicht übernommen. Deine Änderungen bleiben auf der Seite erhalten.</translation>
    </message>
    <message>
        <source>正在读取配置，请稍等……</source>
        <translation>Profil wird gelesen, bitte warten…</translation>
    </message>
    <message>
        <source>控制器已断开：尚未保存的更改没有写入控制器。</source>
        <translation>Der Controller wurde getrennt: Nicht gespeicherte Änderungen wurden nicht auf ihn geschrieben.</translation>
    </message>
    <message>
        <source>语言</source>
        <translation>Sprache</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>最小化</source>
        <translation>Minimieren</translation>
    </message>
    <message>
        <source>没有打开的配置，无法保存。请先在配置列表中打开一个配置。</source>
        <translation>Es ist kein Profil geöffnet, daher kann nichts gespeichert werden. Öffne zuerst ein Profil in der Profilliste.</translation>
    </message>
    <message>
        <source>配置没有从控制器完整读取，无法保存。请返回配置列表，重新打开这个配置。</source>
        <translation>Das Profil wurde nicht vollständig vom Controller gelesen und kann daher nicht gespeichert werden. Geh zurück zur Profilliste und öffne dieses Profil erneut.</translation>
    </message>
    <message>
        <source>界面放大两倍，适合4K屏幕；不勾选时跟随桌面的缩放</source>
        <translation>Verdoppelt die Größe der Oberfläche für 4K-Bildschirme; ohne Häkchen gilt die Skalierung des Desktops.</translation>
    </message>
    <message>
        <source>窗口已最小化，程序仍在运行。要退出，请在设置中将“关闭窗口时”设为“关闭软件”。</source>
        <translation>Minimiert; das Programm läuft weiter. Zum Beenden stelle in den Einstellungen „Beim Schließen des Fensters“ auf „Beenden“.</translation>
    </message>
    <message>
        <source>正在编辑%1</source>
        <translation>Bearbeitet: %1</translation>
    </message>
    <message>
        <source>正在编辑%1 · 控制器正在使用%2</source>
        <translation>Bearbeitet: %1 · der Controller nutzt %2</translation>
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
        <translation>Wird gespeichert, bitte warten…</translation>
    </message>
</context>
<context>
    <name>PictureGuide</name>
    <message>
        <source>请连接手柄</source>
        <translation>Verbinde deinen Controller</translation>
    </message>
    <message>
        <source>使用 USB 数据线将 KARVONITE T8 Air 连接到电脑</source>
        <translation>Schließe den KARVONITE T8 Air per USB-Kabel an deinen Computer an</translation>
    </message>
    <message>
        <source>连接手柄</source>
        <translation>Einstecken</translation>
    </message>
    <message>
        <source>将数据线插入手柄和电脑的 USB 接口</source>
        <translation>Stecke das Kabel in den Controller und in einen USB-Anschluss</translation>
    </message>
    <message>
        <source>等待识别</source>
        <translation>Kurz warten</translation>
    </message>
    <message>
        <source>电脑识别手柄后将自动进入配置页面</source>
        <translation>Sobald er erkannt ist, öffnet sich die Profilseite</translation>
    </message>
    <message>
        <source>选择配置</source>
        <translation>Profil wählen</translation>
    </message>
    <message>
        <source>选择一个配置，点击编辑开始设置</source>
        <translation>Wähle ein Profil und klicke auf Bearbeiten</translation>
    </message>
    <message>
        <source>未能识别？请换一根数据线或换一个 USB 接口后重试</source>
        <translation>Nicht erkannt? Versuche es mit einem anderen Kabel oder USB-Anschluss.</translation>
    </message>
</context>
<context>
    <name>PictureKeyComb</name>
    <message>
        <source>长按 HOME 3 秒</source>
        <translation>HOME 3 s halten</translation>
    </message>
    <message>
        <source>切换配置 1 – 4</source>
        <translation>Profil 1–4 wechseln</translation>
    </message>
    <message>
        <source>开启 / 关闭灯光</source>
        <translation>Licht an/aus</translation>
    </message>
    <message>
        <source>开启 / 关闭体感</source>
        <translation>Gyro an/aus</translation>
    </message>
    <message>
        <source>调节震动强度</source>
        <translation>Vibrationsstärke einstellen</translation>
    </message>
    <message>
        <source>设置 / 取消按键连击</source>
        <translation>Turbo für eine Taste an/aus</translation>
    </message>
    <message>
        <source>开机 / 关机</source>
        <translation>Ein- / Ausschalten</translation>
    </message>
</context>
<context>
    <name>SettingsPopup</name>
    <message>
        <source>设置</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>驱动更新</source>
        <translation>Firmware-Updates</translation>
    </message>
    <message>
        <source>开机启动</source>
        <translation>Beim Anmelden starten</translation>
    </message>
    <message>
        <source>飞鼠功能</source>
        <translation>Air-Mouse</translation>
    </message>
    <message>
        <source>主播窗口</source>
        <translation>Streamer-Fenster</translation>
    </message>
    <message>
        <source>勾选后立即检查控制器是否有新固件</source>
        <translation>Prüft beim Aktivieren sofort, ob es neuere Controller-Firmware gibt.</translation>
    </message>
    <message>
        <source>关闭窗口时</source>
        <translation>Beim Schließen des Fensters</translation>
    </message>
    <message>
        <source>最小化</source>
        <translation>Minimieren</translation>
    </message>
    <message>
        <source>关闭软件</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>更换背景</source>
        <translation>Hintergrund</translation>
    </message>
    <message>
        <source>默认</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>自定义</source>
        <translation>Eigenes Bild</translation>
    </message>
    <message>
        <source>选择背景图片</source>
        <translation>Hintergrundbild wählen</translation>
    </message>
    <message>
        <source>图片 (*.png *.jpg *.jpeg *.bmp *.webp)</source>
        <translation>Bilder (*.png *.jpg *.jpeg *.bmp *.webp)</translation>
    </message>
    <message>
        <source>托盘图标</source>
        <translation>Symbol im Infobereich</translation>
    </message>
    <message>
        <source>在系统托盘中显示图标。选择“最小化”时，关闭窗口会将其隐藏到托盘。</source>
        <translation>Zeigt ein Symbol im Infobereich. Ist „Minimieren“ gewählt, wird das Fenster beim Schließen dorthin verborgen.</translation>
    </message>
    <message>
        <source>接收器固件版本：</source>
        <translation>Empfänger-Firmware: </translation>
    </message>
    <message>
        <source>手柄固件版本：</source>
        <translation>Controller-Firmware: </translation>
    </message>
</context>
<context>
    <name>CurvePoint</name>
    <message>
        <source>Form</source>
        <translation>Formular</translation>
    </message>
</context>
<context>
    <name>TrayIcon</name>
    <message>
        <source>控制器已连接</source>
        <translation>Controller verbunden</translation>
    </message>
    <message>
        <source>控制器未连接</source>
        <translation>Controller nicht verbunden</translation>
    </message>
    <message>
        <source>当前配置：%1</source>
        <translation>Aktives Profil: %1</translation>
    </message>
    <message>
        <source>打开主窗口</source>
        <translation>Fenster öffnen</translation>
    </message>
    <message>
        <source>主播窗口</source>
        <translation>Streamer-Fenster</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>程序仍在托盘中运行。点击托盘图标打开窗口，或在它的菜单中退出。</source>
        <translation>Das Programm läuft im Infobereich weiter. Klicke auf das Symbol, um das Fenster zu öffnen, oder beende es über sein Menü.</translation>
    </message>
</context>
<context>
    <name>UnsavedDialog</name>
    <message>
        <source>未保存的更改</source>
        <translation>Nicht gespeicherte Änderungen</translation>
    </message>
    <message>
        <source>以下页面的更改尚未保存到控制器：%1。离开前要保存吗？</source>
        <translation>Änderungen auf diesen Seiten sind noch nicht auf dem Controller gespeichert: %1. Vor dem Verlassen speichern?</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>不保存</source>
        <translation>Nicht speichern</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>以下页面的更改尚未保存到控制器：%1。要导出哪一份配置？</source>
        <translation>Änderungen auf diesen Seiten sind noch nicht auf dem Controller gespeichert: %1. Welche Fassung des Profils soll exportiert werden?</translation>
    </message>
    <message>
        <source>保存并导出</source>
        <translation>Speichern und exportieren</translation>
    </message>
    <message>
        <source>导出控制器中的配置</source>
        <translation>Profil vom Controller exportieren</translation>
    </message>
    <message>
        <source>“%1”页面的更改尚未保存到控制器。离开前要保存吗？</source>
        <translation>Änderungen auf der Seite „%1“ sind noch nicht auf dem Controller gespeichert. Vor dem Verlassen speichern?</translation>
    </message>
    <message>
        <source>“%1”页面的更改尚未保存到控制器。要导出哪一份配置？</source>
        <translation>Änderungen auf der Seite „%1“ sind noch nicht auf dem Controller gespeichert. Welche Fassung des Profils soll exportiert werden?</translation>
    </message>
</context>
<context>
    <name>PageBase</name>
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
        <translation>Zurücksetzen</translation>
    </message>
    <message>
        <source>有尚未保存到控制器的更改</source>
        <translation>Einige Änderungen sind noch nicht auf dem Controller gespeichert</translation>
    </message>
    <message>
        <source>返回配置列表</source>
        <translation>Zurück zu den Profilen</translation>
    </message>
</context>
<context>
    <name>TurboPage</name>
    <message>
        <source>关闭</source>
        <translation>Aus</translation>
    </message>
    <message>
        <source>按住</source>
        <translation>Halten</translation>
    </message>
    <message>
        <source>单击</source>
        <translation>Umschalten</translation>
    </message>
    <message>
        <source>速度:</source>
        <translation>Tempo:</translation>
    </message>
    <message>
        <source>连发速度:</source>
        <translation>Turbo-Rate:</translation>
    </message>
    <message>
        <source>慢</source>
        <translation>Langsam</translation>
    </message>
    <message>
        <source>快</source>
        <translation>Schnell</translation>
    </message>
    <message>
        <source>按住：需要持续按住按键，才会连击，松开按键则停止连击</source>
        <translation>Halten: Die Taste wiederholt sich, solange sie gedrückt ist, und stoppt beim Loslassen.</translation>
    </message>
    <message>
        <source>单击：只需单击一次按键，会持续，再次单击按键则停止连击</source>
        <translation>Umschalten: Einmal drücken startet die Wiederholung, erneut drücken stoppt sie.</translation>
    </message>
    <message>
        <source>亮起</source>
        <translation>leuchtet</translation>
    </message>
    <message>
        <source>降低速度</source>
        <translation>Tempo senken</translation>
    </message>
    <message>
        <source>提高速度</source>
        <translation>Tempo erhöhen</translation>
    </message>
</context>
<context>
    <name>MotionPage</name>
    <message>
        <source>体感</source>
        <translation>Gyro-Steuerung</translation>
    </message>
    <message>
        <source>体感实时反馈</source>
        <translation>Gyro live</translation>
    </message>
    <message>
        <source>体感校准</source>
        <translation>Gyro kalibrieren</translation>
    </message>
    <message>
        <source>体感映射</source>
        <translation>Gyro-Belegung</translation>
    </message>
    <message>
        <source>体感触发</source>
        <translation>Aktivierung</translation>
    </message>
    <message>
        <source>持续</source>
        <translation>Immer</translation>
    </message>
    <message>
        <source>单击</source>
        <translation>Umschalten</translation>
    </message>
    <message>
        <source>按住</source>
        <translation>Halten</translation>
    </message>
    <message>
        <source>体感死区</source>
        <translation>Gyro-Totzone</translation>
    </message>
    <message>
        <source>体感灵敏度</source>
        <translation>Gyro-Empfindlichkeit</translation>
    </message>
    <message>
        <source>十字键</source>
        <translation>Steuerkreuz</translation>
    </message>
    <message>
        <source>左摇杆</source>
        <translation>Linker Stick</translation>
    </message>
    <message>
        <source>右摇杆</source>
        <translation>Rechter Stick</translation>
    </message>
    <message>
        <source>鼠标</source>
        <translation>Maus</translation>
    </message>
    <message>
        <source>请稍等,体感校准中.....</source>
        <translation>Gyro wird kalibriert, bitte warten…</translation>
    </message>
    <message>
        <source>控制器未响应，体感校准未开始。</source>
        <translation>Der Controller hat nicht geantwortet; die Kalibrierung wurde nicht gestartet.</translation>
    </message>
    <message>
        <source>亮起</source>
        <translation>leuchtet</translation>
    </message>
</context>
<context>
    <name>ProfilePage</name>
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
    <message>
        <source>导出失败：控制器没有应答，未写入文件。</source>
        <translation>Export fehlgeschlagen: Der Controller hat nicht geantwortet; es wurde keine Datei geschrieben.</translation>
    </message>
    <message>
        <source>配置%1没有从控制器完整读取，页面没有更新，现在无法保存。请稍后重新打开这个配置。</source>
        <translation>Profil %1 wurde nicht vollständig vom Controller gelesen. Die Seiten wurden nicht aktualisiert, und jetzt kann nichts gespeichert werden. Öffne dieses Profil gleich noch einmal.</translation>
    </message>
    <message>
        <source>没有导出：更改没有保存到控制器。</source>
        <translation>Nichts wurde exportiert: Die Änderungen wurden nicht auf dem Controller gespeichert.</translation>
    </message>
    <message>
        <source>已导出配置%1：%2</source>
        <translation>Profil %1 exportiert nach %2</translation>
    </message>
    <message>
        <source>已保存更改并导出配置%1：%2</source>
        <translation>Änderungen gespeichert und Profil %1 exportiert nach %2</translation>
    </message>
    <message>
        <source>已导出配置%1在控制器中的设置，文件中没有尚未保存的更改：%2</source>
        <translation>Profil %1 so exportiert, wie es auf dem Controller gespeichert ist, ohne die nicht gespeicherten Änderungen: %2</translation>
    </message>
    <message>
        <source>无法读取这个文件</source>
        <translation>die Datei kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>文件太大（超过 %1 KB）</source>
        <translation>die Datei ist zu groß (über %1 KB)</translation>
    </message>
    <message>
        <source>文件不是有效的 JSON（第 %1 个字节附近）</source>
        <translation>die Datei ist kein gültiges JSON (bei Byte %1)</translation>
    </message>
    <message>
        <source>文件的内容不是一个 JSON 对象</source>
        <translation>der Inhalt der Datei ist kein JSON-Objekt</translation>
    </message>
    <message>
        <source>成员 %1 不是一个对象</source>
        <translation>das Element %1 ist kein Objekt</translation>
    </message>
    <message>
        <source>缺少成员 %1</source>
        <translation>das Element %1 fehlt</translation>
    </message>
    <message>
        <source>成员 %1 的值 %2 不是文本</source>
        <translation>das Element %1 hat den Wert %2, der kein Text ist</translation>
    </message>
    <message>
        <source>成员 %1 的值 %2 不是整数</source>
        <translation>das Element %1 hat den Wert %2, der keine ganze Zahl ist</translation>
    </message>
    <message>
        <source>成员 %1 的值 %2 不在 %3 到 %4 之间</source>
        <translation>das Element %1 hat den Wert %2, der nicht zwischen %3 und %4 liegt</translation>
    </message>
    <message>
        <source>导入失败：%1。没有打开配置。</source>
        <translation>Import fehlgeschlagen: %1. Es wurde kein Profil geöffnet.</translation>
    </message>
    <message>
        <source>控制器正在使用</source>
        <translation>Am Controller aktiv</translation>
    </message>
</context>
<context>
    <name>ConnectionGuide</name>
    <message>
        <source>设备节点：%1</source>
        <translation>Geräteknoten: %1</translation>
    </message>
    <message>
        <source>设备节点：%1（所有者 %2:%3，权限 %4）</source>
        <translation>Geräteknoten: %1 (Eigentümer %2:%3, Rechte %4)</translation>
    </message>
    <message>
        <source>控制器已连接，但你没有打开它的权限。</source>
        <translation>Der Controller ist angeschlossen, aber du darfst ihn nicht öffnen.</translation>
    </message>
    <message>
        <source>本程序的 udev 规则没有安装在 udev 读取的文件夹里。请安装本程序的软件包（它会安装这条规则），或把 70-karvonite.rules 复制到 /etc/udev/rules.d/，然后在终端运行：</source>
        <translation>Die udev-Regel dieses Programms liegt in keinem Ordner, den udev liest. Installiere das Paket des Programms (es bringt die Regel mit) oder kopiere 70-karvonite.rules nach /etc/udev/rules.d/ und führe dann in einem Terminal aus:</translation>
    </message>
    <message>
        <source>本程序的 udev 规则已安装（%1），但还没有用于这个控制器。请在终端运行：</source>
        <translation>Die udev-Regel dieses Programms ist installiert (%1), wurde aber noch nicht auf diesen Controller angewendet. Führe in einem Terminal aus:</translation>
    </message>
    <message>
        <source>udev 没有运行，规则不会生效：请让管理员把设备节点的权限改为你可以读写。</source>
        <translation>udev läuft nicht, die Regel wirkt also nicht: Bitte deinen Administrator, dir Lese- und Schreibrechte für den Geräteknoten zu geben.</translation>
    </message>
    <message>
        <source>找到控制器，正在连接……</source>
        <translation>Controller gefunden, verbinde…</translation>
    </message>
    <message>
        <source>控制器已连接，但另一个程序正在使用它。</source>
        <translation>Der Controller ist angeschlossen, aber ein anderes Programm verwendet ihn.</translation>
    </message>
    <message>
        <source>请关闭正在使用它的程序（也可能是本程序的另一个窗口），控制器会自动连接。</source>
        <translation>Schließe das Programm, das ihn verwendet (vielleicht ein anderes Fenster dieses Programms); dann verbindet sich der Controller von selbst.</translation>
    </message>
    <message>
        <source>控制器已连接，但无法打开：%1。</source>
        <translation>Der Controller ist angeschlossen, lässt sich aber nicht öffnen: %1.</translation>
    </message>
    <message>
        <source>请重新插拔控制器，或换一个 USB 接口。</source>
        <translation>Ziehe den Controller ab und stecke ihn wieder ein oder nimm einen anderen USB-Anschluss.</translation>
    </message>
    <message>
        <source>虚拟控制器没有应答：请关闭其他正在使用它的程序，或重新启动虚拟控制器。</source>
        <translation>Der virtuelle Controller antwortet nicht: Schließe andere Programme, die ihn verwenden, oder starte den virtuellen Controller neu.</translation>
    </message>
</context>
<context>
    <name>HintWindow</name>
    <message>
        <source>体感校准</source>
        <translation>Gyro kalibrieren</translation>
    </message>
    <message>
        <source>请稍等,体感校准中.....</source>
        <translation>Gyro wird kalibriert, bitte warten…</translation>
    </message>
    <message>
        <source>摇杆扳机校准</source>
        <translation>Sticks und Trigger kalibrieren</translation>
    </message>
    <message>
        <source>请稍等,摇杆扳机校准中.....</source>
        <translation>Sticks und Trigger werden kalibriert, bitte warten…</translation>
    </message>
</context>
<context>
    <name>TestPage</name>
    <message>
        <source>震动测试</source>
        <translation>Vibrationstest</translation>
    </message>
    <message>
        <source>体感校准</source>
        <translation>Gyro kalibrieren</translation>
    </message>
    <message>
        <source>摇杆扳机校准</source>
        <translation>Sticks und Trigger kalibrieren</translation>
    </message>
    <message>
        <source>请稍等,体感校准中.....</source>
        <translation>Gyro wird kalibriert, bitte warten…</translation>
    </message>
    <message>
        <source>请稍等,摇杆扳机校准中.....</source>
        <translation>Sticks und Trigger werden kalibriert, bitte warten…</translation>
    </message>
</context>
<context>
    <name>KeyPage</name>
    <message>
        <source>Switch布局</source>
        <translation>Switch-Layout</translation>
    </message>
    <message>
        <source>%1：映射为 %2</source>
        <translation>%1: sendet %2</translation>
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
        <translation>Tastatur</translation>
    </message>
    <message>
        <source>鼠标</source>
        <translation>Maus</translation>
    </message>
    <message>
        <source>多媒体</source>
        <translation>Medien</translation>
    </message>
</context>
<context>
    <name>LightPage</name>
    <message>
        <source>灯光开关</source>
        <translation>Licht an/aus</translation>
    </message>
    <message>
        <source>模式设置</source>
        <translation>Modus</translation>
    </message>
    <message>
        <source>亮度设置</source>
        <translation>Helligkeit</translation>
    </message>
    <message>
        <source>颜色设置</source>
        <translation>Farbe</translation>
    </message>
    <message>
        <source>常亮</source>
        <translation>Dauerlicht</translation>
    </message>
    <message>
        <source>呼吸</source>
        <translation>Pulsierend</translation>
    </message>
    <message>
        <source>自定义颜色</source>
        <translation>Eigene Farbe</translation>
    </message>
    <message>
        <source>选第一个色块后，可在右侧色环上取色</source>
        <translation>Ist das erste Farbfeld gewählt, lässt sich jede Farbe im Farbkreis rechts wählen.</translation>
    </message>
    <message>
        <source>红色</source>
        <translation>Rot</translation>
    </message>
    <message>
        <source>橙色</source>
        <translation>Orange</translation>
    </message>
    <message>
        <source>黄色</source>
        <translation>Gelb</translation>
    </message>
    <message>
        <source>绿色</source>
        <translation>Grün</translation>
    </message>
    <message>
        <source>青色</source>
        <translation>Cyan</translation>
    </message>
    <message>
        <source>蓝色</source>
        <translation>Blau</translation>
    </message>
    <message>
        <source>白色</source>
        <translation>Weiß</translation>
    </message>
    <message>
        <source>色环</source>
        <translation>Farbkreis</translation>
    </message>
    <message>
        <source>方向键改变色相</source>
        <translation>Pfeiltasten ändern den Farbton</translation>
    </message>
</context>
<context>
    <name>MacroEditor</name>
    <message>
        <source>保存</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>撤销</source>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <source>清空</source>
        <translation>Leeren</translation>
    </message>
    <message>
        <source>录制中</source>
        <translation>Aufnahme läuft…</translation>
    </message>
    <message>
        <source>点击录制</source>
        <translation>Zum Aufnehmen klicken</translation>
    </message>
    <message>
        <source>循环</source>
        <translation>Wiederholen</translation>
    </message>
    <message>
        <source>循环间隔</source>
        <translation>Wiederholungspause</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Aus</translation>
    </message>
    <message>
        <source>按住</source>
        <translation>Halten</translation>
    </message>
    <message>
        <source>单击</source>
        <translation>Umschalten</translation>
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
        <translation>Die Pause beträgt höchstens %1</translation>
    </message>
    <message>
        <source>循环间隔太长，最长 %1。宏没有保存。</source>
        <translation>Die Wiederholungspause ist zu lang: höchstens %1. Das Makro wurde nicht gespeichert.</translation>
    </message>
    <message>
        <source>第 %1 步时长（毫秒）</source>
        <translation>Dauer von Schritt %1 (ms)</translation>
    </message>
    <message>
        <source>录制</source>
        <translation>Aufnehmen</translation>
    </message>
    <message>
        <source>返回宏列表</source>
        <translation>Zurück zu den Makros</translation>
    </message>
    <message>
        <source>滚动按键行</source>
        <translation>Tastenzeilen blättern</translation>
    </message>
</context>
<context>
    <name>MediaKeysTab</name>
    <message>
        <source>加音量</source>
        <translation>Lauter</translation>
    </message>
    <message>
        <source>减音量</source>
        <translation>Leiser</translation>
    </message>
    <message>
        <source>静音</source>
        <translation>Stumm</translation>
    </message>
    <message>
        <source>播放</source>
        <translation>Wiedergabe</translation>
    </message>
    <message>
        <source>暂停</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>截图</source>
        <translation>Bildschirmfoto</translation>
    </message>
    <message>
        <source>多任务</source>
        <translation>Taskansicht</translation>
    </message>
    <message>
        <source>上翻页</source>
        <translation>Bild auf</translation>
    </message>
    <message>
        <source>下翻页</source>
        <translation>Bild ab</translation>
    </message>
</context>
<context>
    <name>MouseKeysTab</name>
    <message>
        <source>鼠标左键点击</source>
        <translation>Linksklick</translation>
    </message>
    <message>
        <source>鼠标中键点击</source>
        <translation>Mittelklick</translation>
    </message>
    <message>
        <source>鼠标右键点击</source>
        <translation>Rechtsklick</translation>
    </message>
    <message>
        <source>鼠标前进键点击</source>
        <translation>Vorwärts-Taste</translation>
    </message>
    <message>
        <source>鼠标后退键点击</source>
        <translation>Zurück-Taste</translation>
    </message>
    <message>
        <source>滚轮上</source>
        <translation>Rad nach oben</translation>
    </message>
    <message>
        <source>滚轮下</source>
        <translation>Rad nach unten</translation>
    </message>
</context>
<context>
    <name>OtherPage</name>
    <message>
        <source>固件升级</source>
        <translation>Firmware aktualisieren</translation>
    </message>
    <message>
        <source>体感校准</source>
        <translation>Gyro kalibrieren</translation>
    </message>
    <message>
        <source>摇杆扳机校准</source>
        <translation>Sticks und Trigger kalibrieren</translation>
    </message>
    <message>
        <source>恢复出厂设置</source>
        <translation>Werkseinstellungen laden</translation>
    </message>
    <message>
        <source>组合键说明</source>
        <translation>Tastenkombinationen</translation>
    </message>
    <message>
        <source>自动关机</source>
        <translation>Auto-Abschaltung nach</translation>
    </message>
    <message>
        <source>分钟</source>
        <translation>Minuten</translation>
    </message>
    <message>
        <source>永不</source>
        <translation>Nie</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Hinweis</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>服务器通讯异常！</source>
        <translation>Der Update-Server ist nicht erreichbar.</translation>
    </message>
    <message>
        <source>获取版本信息失败！</source>
        <translation>Die Versionsinformationen konnten nicht abgerufen werden.</translation>
    </message>
    <message>
        <source>当前固件版本已是最新版本！</source>
        <translation>Die Firmware ist auf dem neuesten Stand.</translation>
    </message>
    <message>
        <source>当前固件版本不是最新版本，是否需要升级？</source>
        <translation>Eine neuere Firmware ist verfügbar. Jetzt aktualisieren?</translation>
    </message>
    <message>
        <source>未配置固件更新服务，无法检查新版本。</source>
        <translation>Es ist kein Firmware-Update-Dienst eingerichtet; eine Prüfung ist nicht möglich.</translation>
    </message>
    <message>
        <source>升级程序超出大小限制，已停止下载。</source>
        <translation>Das Update-Programm überschreitet die Größengrenze; der Download wurde abgebrochen.</translation>
    </message>
    <message>
        <source>升级程序校验失败，已删除。</source>
        <translation>Die Prüfsumme des Update-Programms stimmt nicht; die Datei wurde gelöscht.</translation>
    </message>
    <message>
        <source>无法将升级程序保存到下载文件夹。</source>
        <translation>Das Update-Programm konnte nicht im Download-Ordner gespeichert werden.</translation>
    </message>
    <message>
        <source>取消下载</source>
        <translation>Download abbrechen</translation>
    </message>
    <message>
        <source>服务器响应超时，已停止。</source>
        <translation>Der Server hat zu lange nicht vollständig geantwortet; abgebrochen.</translation>
    </message>
    <message>
        <source>无法启动升级程序：%1</source>
        <translation>Das Update-Programm konnte nicht gestartet werden: %1</translation>
    </message>
    <message>
        <source>升级程序已保存到 %1。它只能在 Windows 上运行。是否打开所在文件夹？</source>
        <translation>Das Update-Programm wurde als %1 gespeichert. Es läuft nur unter Windows. Ordner öffnen?</translation>
    </message>
    <message>
        <source>恢复出厂设置将清除控制器上四个配置的全部设置，是否继续？</source>
        <translation>Das Zurücksetzen löscht die Einstellungen aller vier Profile im Controller. Fortfahren?</translation>
    </message>
    <message>
        <source>重置设备成功！</source>
        <translation>Der Controller wurde auf Werkseinstellungen zurückgesetzt.</translation>
    </message>
    <message>
        <source>重置设备失败！</source>
        <translation>Der Controller konnte nicht zurückgesetzt werden.</translation>
    </message>
    <message>
        <source>请稍等,体感校准中.....</source>
        <translation>Gyro wird kalibriert, bitte warten…</translation>
    </message>
    <message>
        <source>请稍等,摇杆扳机校准中.....</source>
        <translation>Sticks und Trigger werden kalibriert, bitte warten…</translation>
    </message>
    <message>
        <source>固件更新服务没有提供升级程序的校验值，因此不下载它。</source>
        <translation>Der Firmware-Update-Dienst hat keine Prüfsumme für das Update-Programm geschickt; es wird deshalb nicht heruntergeladen.</translation>
    </message>
    <message>
        <source>自动关机：</source>
        <translation>Auto-Abschaltung:</translation>
    </message>
</context>
<context>
    <name>StickDirectionPicker</name>
    <message>
        <source>取消</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>选择</source>
        <translation>Wählen</translation>
    </message>
</context>
<context>
    <name>StickPage</name>
    <message>
        <source>左摇杆</source>
        <translation>Linker Stick</translation>
    </message>
    <message>
        <source>右摇杆</source>
        <translation>Rechter Stick</translation>
    </message>
    <message>
        <source>输出最大值</source>
        <translation>Maximale Ausgabe</translation>
    </message>
    <message>
        <source>X反向</source>
        <translation>X umkehren</translation>
    </message>
    <message>
        <source>Y反向</source>
        <translation>Y umkehren</translation>
    </message>
    <message>
        <source>直线修正</source>
        <translation>Linearkorrektur</translation>
    </message>
    <message>
        <source>外形死区</source>
        <translation>Form der Totzone</translation>
    </message>
    <message>
        <source>方形</source>
        <translation>Quadrat</translation>
    </message>
    <message>
        <source>椭圆</source>
        <translation>Ellipse</translation>
    </message>
    <message>
        <source>纯圆</source>
        <translation>Kreis</translation>
    </message>
    <message>
        <source>曲线应用</source>
        <translation>Kurvenmodus</translation>
    </message>
    <message>
        <source>持续</source>
        <translation>Immer</translation>
    </message>
    <message>
        <source>单击</source>
        <translation>Umschalten</translation>
    </message>
    <message>
        <source>按住</source>
        <translation>Halten</translation>
    </message>
    <message>
        <source>自定义</source>
        <translation>Eigene</translation>
    </message>
    <message>
        <source>默认</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>快速</source>
        <translation>Schnell</translation>
    </message>
    <message>
        <source>缓慢</source>
        <translation>Langsam</translation>
    </message>
    <message>
        <source>X-物理行程</source>
        <translation>X: physischer Weg</translation>
    </message>
    <message>
        <source>Y-输出行程</source>
        <translation>Y: Ausgabeweg</translation>
    </message>
    <message>
        <source>响应曲线</source>
        <translation>Reaktionskurve</translation>
    </message>
    <message>
        <source>实时位置</source>
        <translation>Live-Position</translation>
    </message>
</context>
<context>
    <name>VibrationPage</name>
    <message>
        <source>左马达</source>
        <translation>Linker Motor</translation>
    </message>
    <message>
        <source>右马达</source>
        <translation>Rechter Motor</translation>
    </message>
    <message>
        <source>点击档位，马达即按该强度震动一下</source>
        <translation>Klicke auf eine Stufe, um den Motor in dieser Stärke zu spüren.</translation>
    </message>
    <message>
        <source>%1 档</source>
        <translation>Stufe %1</translation>
    </message>
</context>
<context>
    <name>TriggerPage</name>
    <message>
        <source>左扳机</source>
        <translation>Linker Trigger</translation>
    </message>
    <message>
        <source>右扳机</source>
        <translation>Rechter Trigger</translation>
    </message>
    <message>
        <source>扳机宏</source>
        <translation>Trigger-Makro</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Aus</translation>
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
        <translation>Makro-Auslöseschwelle</translation>
    </message>
    <message>
        <source>自定义</source>
        <translation>Eigene</translation>
    </message>
    <message>
        <source>默认</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>快速</source>
        <translation>Schnell</translation>
    </message>
    <message>
        <source>缓慢</source>
        <translation>Langsam</translation>
    </message>
    <message>
        <source>X-物理行程</source>
        <translation>X: physischer Weg</translation>
    </message>
    <message>
        <source>Y-输出行程</source>
        <translation>Y: Ausgabeweg</translation>
    </message>
    <message>
        <source>响应曲线</source>
        <translation>Reaktionskurve</translation>
    </message>
</context>
</TS>
