<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR" sourcelanguage="zh_CN">
<context>
    <name>KeyCaps</name>
    <message>
        <source>退格</source>
        <translation>Retour ar­rière</translation>
    </message>
    <message>
        <source>大写锁定</source>
        <translation>Verr. Maj</translation>
    </message>
    <message>
        <source>回车</source>
        <translation>Entrée</translation>
    </message>
    <message>
        <source>Shift</source>
        <translation>Maj</translation>
    </message>
    <message>
        <source>右 Shift</source>
        <translation>Maj droite</translation>
    </message>
    <message>
        <source>Ctrl</source>
        <translation>Ctrl</translation>
    </message>
    <message>
        <source>右 Ctrl</source>
        <translation>Ctrl droite</translation>
    </message>
    <message>
        <source>右 Alt</source>
        <translation>Alt Gr</translation>
    </message>
    <message>
        <source>空格</source>
        <translation>Es­pace</translation>
    </message>
    <message>
        <source>Insert</source>
        <translation>Inser</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Suppr</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Dé­but</translation>
    </message>
    <message>
        <source>End</source>
        <translation>Fin</translation>
    </message>
    <message>
        <source>Page Up</source>
        <translation>Page préc.</translation>
    </message>
    <message>
        <source>Page Down</source>
        <translation>Page suiv.</translation>
    </message>
    <message>
        <source>Num Lock</source>
        <translation>Verr num</translation>
    </message>
    <message>
        <source>小键盘回车</source>
        <translation>Num Entrée</translation>
    </message>
</context>
<context>
    <name>KeyCombinationHelp</name>
    <message>
        <source>组合键说明</source>
        <translation>Combinaisons de boutons</translation>
    </message>
</context>
<context>
    <name>ColorWheel</name>
    <message>
        <source>Form</source>
        <translation>Formulaire</translation>
    </message>
</context>
<context>
    <name>SvgPicture</name>
    <message>
        <source>Form</source>
        <translation>Formulaire</translation>
    </message>
</context>
<context>
    <name>ConfirmDialog</name>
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
    <name>Keyboard</name>
    <message>
        <source>%1：%2</source>
        <translation>%1 : %2</translation>
    </message>
    <message>
        <source>方向键移动起点，Shift 加方向键移动终点</source>
        <translation>Les flèches déplacent le début, Maj+flèches la fin</translation>
    </message>
    <message>
        <source>方向键移动该点，按住 Shift 每次移动十步</source>
        <translation>Les flèches déplacent le point ; avec Maj, par pas de dix</translation>
    </message>
    <message>
        <source>曲线点 %1</source>
        <translation>point de courbe %1</translation>
    </message>
    <message>
        <source>关闭此窗口</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>%1（%2）</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>按下</source>
        <translation>appuyé</translation>
    </message>
    <message>
        <source>输入 %1%，输出 %2%</source>
        <translation>entrée %1 %, sortie %2 %</translation>
    </message>
</context>
<context>
    <name>KeyNames</name>
    <message>
        <source>左摇杆按键</source>
        <translation>Bouton du stick gauche</translation>
    </message>
    <message>
        <source>右摇杆按键</source>
        <translation>Bouton du stick droit</translation>
    </message>
    <message>
        <source>返回键</source>
        <translation>Bouton Retour</translation>
    </message>
    <message>
        <source>开始键</source>
        <translation>Bouton Start</translation>
    </message>
    <message>
        <source>HOME 键</source>
        <translation>Bouton HOME</translation>
    </message>
    <message>
        <source>十字键上</source>
        <translation>Croix haut</translation>
    </message>
    <message>
        <source>十字键下</source>
        <translation>Croix bas</translation>
    </message>
    <message>
        <source>十字键左</source>
        <translation>Croix gauche</translation>
    </message>
    <message>
        <source>十字键右</source>
        <translation>Croix droite</translation>
    </message>
    <message>
        <source>退格键</source>
        <translation>Retour arrière</translation>
    </message>
    <message>
        <source>大写锁定键</source>
        <translation>Verr. Maj</translation>
    </message>
    <message>
        <source>回车键</source>
        <translation>Entrée</translation>
    </message>
    <message>
        <source>左 Shift</source>
        <translation>Maj gauche</translation>
    </message>
    <message>
        <source>右 Shift</source>
        <translation>Maj droite</translation>
    </message>
    <message>
        <source>左 Ctrl</source>
        <translation>Ctrl gauche</translation>
    </message>
    <message>
        <source>右 Ctrl</source>
        <translation>Ctrl droite</translation>
    </message>
    <message>
        <source>左 Alt</source>
        <translation>Alt gauche</translation>
    </message>
    <message>
        <source>右 Alt</source>
        <translation>Alt Gr</translation>
    </message>
    <message>
        <source>Windows 键</source>
        <translation>Touche Windows</translation>
    </message>
    <message>
        <source>空格键</source>
        <translation>Espace</translation>
    </message>
    <message>
        <source>Insert</source>
        <translation>Inser</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Suppr</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Début</translation>
    </message>
    <message>
        <source>End</source>
        <translation>Fin</translation>
    </message>
    <message>
        <source>Page Up</source>
        <translation>Page préc.</translation>
    </message>
    <message>
        <source>Page Down</source>
        <translation>Page suiv.</translation>
    </message>
    <message>
        <source>方向键上</source>
        <translation>Flèche haut</translation>
    </message>
    <message>
        <source>方向键下</source>
        <translation>Flèche bas</translation>
    </message>
    <message>
        <source>方向键左</source>
        <translation>Flèche gauche</translation>
    </message>
    <message>
        <source>方向键右</source>
        <translation>Flèche droite</translation>
    </message>
    <message>
        <source>小键盘 %1</source>
        <translation>Pavé num. %1</translation>
    </message>
    <message>
        <source>左</source>
        <translation>gauche</translation>
    </message>
    <message>
        <source>右</source>
        <translation>droite</translation>
    </message>
    <message>
        <source>上</source>
        <translation>haut</translation>
    </message>
    <message>
        <source>下</source>
        <translation>bas</translation>
    </message>
    <message>
        <source>左上</source>
        <translation>haut gauche</translation>
    </message>
    <message>
        <source>左下</source>
        <translation>bas gauche</translation>
    </message>
    <message>
        <source>右上</source>
        <translation>haut droite</translation>
    </message>
    <message>
        <source>右下</source>
        <translation>bas droite</translation>
    </message>
    <message>
        <source>左摇杆：%1</source>
        <translation>Stick gauche : %1</translation>
    </message>
    <message>
        <source>右摇杆：%1</source>
        <translation>Stick droit : %1</translation>
    </message>
    <message>
        <source>无按键</source>
        <translation>Aucune touche</translation>
    </message>
</context>
<context>
    <name>MacroPage</name>
    <message>
        <source>返回配置列表</source>
        <translation>Retour aux profils</translation>
    </message>
    <message>
        <source>编辑宏 %1</source>
        <translation>Modifier la macro %1</translation>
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
        <translation>Mode 4K</translation>
    </message>
    <message>
        <source>界面放大两倍，适合4K屏幕，重启软件后生效</source>
        <translation>Double la taille de l’interface pour les écrans 4K. Prend effet au prochain démarrage.</translation>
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
        <translation>Sticks</translation>
    </message>
    <message>
        <source>扳 机</source>
        <translation>Gâchettes</translation>
    </message>
    <message>
        <source>体 感</source>
        <translation>Gyroscope</translation>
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
        <translation>La manette n’a pas confirmé la sauvegarde ; les réglages n’y ont pas été écrits. Tes modifications restent sur la page.</translation>
    </message>
    <message>
        <source>正在读取配置，请稍等……</source>
        <translation>Lecture du profil en cours…</translation>
    </message>
    <message>
        <source>控制器已断开：尚未保存的更改没有写入控制器。</source>
        <translation>La manette a été déconnectée : les modifications non sauvegardées n’y ont pas été écrites.</translation>
    </message>
    <message>
        <source>语言</source>
        <translation>Langue</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Réglages</translation>
    </message>
    <message>
        <source>最小化</source>
        <translation>Réduire</translation>
    </message>
    <message>
        <source>没有打开的配置，无法保存。请先在配置列表中打开一个配置。</source>
        <translation>Aucun profil n’est ouvert : rien ne peut être sauvegardé. Ouvre d’abord un profil dans la liste des profils.</translation>
    </message>
    <message>
        <source>配置没有从控制器完整读取，无法保存。请返回配置列表，重新打开这个配置。</source>
        <translation>Le profil n’a pas été lu entièrement depuis la manette : il ne peut pas être sauvegardé. Reviens à la liste des profils et rouvre ce profil.</translation>
    </message>
    <message>
        <source>界面放大两倍，适合4K屏幕；不勾选时跟随桌面的缩放</source>
        <translation>Double la taille de l’interface pour les écrans 4K ; décoché, l’échelle du bureau s’applique.</translation>
    </message>
    <message>
        <source>窗口已最小化，程序仍在运行。要退出，请在设置中将“关闭窗口时”设为“关闭软件”。</source>
        <translation>Réduite ; le programme continue de tourner. Pour quitter, choisis « Quitter » pour « À la fermeture de la fenêtre » dans les réglages.</translation>
    </message>
    <message>
        <source>正在编辑%1</source>
        <translation>Modification : %1</translation>
    </message>
    <message>
        <source>正在编辑%1 · 控制器正在使用%2</source>
        <translation>Modification : %1 · la manette utilise %2</translation>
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
        <translation>Sauvegarde en cours…</translation>
    </message>
</context>
<context>
    <name>PictureGuide</name>
    <message>
        <source>请连接手柄</source>
        <translation>Connecte ta manette</translation>
    </message>
    <message>
        <source>使用 USB 数据线将 KARVONITE T8 Air 连接到电脑</source>
        <translation>Utilise un câble USB pour connecter la KARVONITE T8 Air à ton ordinateur</translation>
    </message>
    <message>
        <source>连接手柄</source>
        <translation>Branche-la</translation>
    </message>
    <message>
        <source>将数据线插入手柄和电脑的 USB 接口</source>
        <translation>Branche le câble sur la manette et sur un port USB</translation>
    </message>
    <message>
        <source>等待识别</source>
        <translation>Patiente un instant</translation>
    </message>
    <message>
        <source>电脑识别手柄后将自动进入配置页面</source>
        <translation>La page des profils s’ouvre dès que la manette est détectée</translation>
    </message>
    <message>
        <source>选择配置</source>
        <translation>Choisis un profil</translation>
    </message>
    <message>
        <source>选择一个配置，点击编辑开始设置</source>
        <translation>Choisis un profil et clique sur Modifier</translation>
    </message>
    <message>
        <source>未能识别？请换一根数据线或换一个 USB 接口后重试</source>
        <translation>Non détectée ? Essaie un autre câble ou un autre port USB.</translation>
    </message>
</context>
<context>
    <name>PictureKeyComb</name>
    <message>
        <source>长按 HOME 3 秒</source>
        <translation>Maintiens HOME 3 s</translation>
    </message>
    <message>
        <source>切换配置 1 – 4</source>
        <translation>Changer de profil (1–4)</translation>
    </message>
    <message>
        <source>开启 / 关闭灯光</source>
        <translation>Allumer / éteindre l’éclairage</translation>
    </message>
    <message>
        <source>开启 / 关闭体感</source>
        <translation>Activer / désactiver le gyroscope</translation>
    </message>
    <message>
        <source>调节震动强度</source>
        <translation>Régler l’intensité des vibrations</translation>
    </message>
    <message>
        <source>设置 / 取消按键连击</source>
        <translation>Ajouter / retirer un turbo</translation>
    </message>
    <message>
        <source>开机 / 关机</source>
        <translation>Allumer / éteindre</translation>
    </message>
</context>
<context>
    <name>SettingsPopup</name>
    <message>
        <source>设置</source>
        <translation>Réglages</translation>
    </message>
    <message>
        <source>驱动更新</source>
        <translation>Mises à jour du firmware</translation>
    </message>
    <message>
        <source>开机启动</source>
        <translation>Lancer à l’ouverture de session</translation>
    </message>
    <message>
        <source>飞鼠功能</source>
        <translation>Souris gyroscopique</translation>
    </message>
    <message>
        <source>主播窗口</source>
        <translation>Fenêtre de streaming</translation>
    </message>
    <message>
        <source>勾选后立即检查控制器是否有新固件</source>
        <translation>Une fois cochée, vérifie aussitôt si un firmware plus récent existe pour la manette.</translation>
    </message>
    <message>
        <source>关闭窗口时</source>
        <translation>À la fermeture de la fenêtre</translation>
    </message>
    <message>
        <source>最小化</source>
        <translation>Réduire</translation>
    </message>
    <message>
        <source>关闭软件</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>更换背景</source>
        <translation>Arrière-plan</translation>
    </message>
    <message>
        <source>默认</source>
        <translation>Par défaut</translation>
    </message>
    <message>
        <source>自定义</source>
        <translation>Personnalisé</translation>
    </message>
    <message>
        <source>选择背景图片</source>
        <translation>Choisir une image d’arrière-plan</translation>
    </message>
    <message>
        <source>图片 (*.png *.jpg *.jpeg *.bmp *.webp)</source>
        <translation>Images (*.png *.jpg *.jpeg *.bmp *.webp)</translation>
    </message>
    <message>
        <source>托盘图标</source>
        <translation>Icône dans la zone de notification</translation>
    </message>
    <message>
        <source>在系统托盘中显示图标。选择“最小化”时，关闭窗口会将其隐藏到托盘。</source>
        <translation>Affiche une icône dans la zone de notification. Si « Réduire » est choisi, fermer la fenêtre la range dans cette zone.</translation>
    </message>
    <message>
        <source>接收器固件版本：</source>
        <translation>Firmware du récepteur : </translation>
    </message>
    <message>
        <source>手柄固件版本：</source>
        <translation>Firmware de la manette : </translation>
    </message>
</context>
<context>
    <name>CurvePoint</name>
    <message>
        <source>Form</source>
        <translation>Formulaire</translation>
    </message>
</context>
<context>
    <name>TrayIcon</name>
    <message>
        <source>控制器已连接</source>
        <translation>Manette connectée</translation>
    </message>
    <message>
        <source>控制器未连接</source>
        <translation>Manette non connectée</translation>
    </message>
    <message>
        <source>当前配置：%1</source>
        <translation>Profil actif : %1</translation>
    </message>
    <message>
        <source>打开主窗口</source>
        <translation>Ouvrir la fenêtre</translation>
    </message>
    <message>
        <source>主播窗口</source>
        <translation>Fenêtre de streaming</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>程序仍在托盘中运行。点击托盘图标打开窗口，或在它的菜单中退出。</source>
        <translation>Le programme continue de tourner dans la zone de notification. Clique sur l’icône pour ouvrir la fenêtre, ou quitte-le depuis son menu.</translation>
    </message>
</context>
<context>
    <name>UnsavedDialog</name>
    <message>
        <source>未保存的更改</source>
        <translation>Modifications non sauvegardées</translation>
    </message>
    <message>
        <source>以下页面的更改尚未保存到控制器：%1。离开前要保存吗？</source>
        <translation>Les modifications de ces pages ne sont pas encore sauvegardées sur la manette : %1. Les sauvegarder avant de quitter ?</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Sauvegarder</translation>
    </message>
    <message>
        <source>不保存</source>
        <translation>Ne pas sauvegarder</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>以下页面的更改尚未保存到控制器：%1。要导出哪一份配置？</source>
        <translation>Les modifications de ces pages ne sont pas encore sauvegardées sur la manette : %1. Quelle version du profil exporter ?</translation>
    </message>
    <message>
        <source>保存并导出</source>
        <translation>Sauvegarder et exporter</translation>
    </message>
    <message>
        <source>导出控制器中的配置</source>
        <translation>Exporter le profil de la manette</translation>
    </message>
    <message>
        <source>“%1”页面的更改尚未保存到控制器。离开前要保存吗？</source>
        <translation>Les modifications de la page « %1 » ne sont pas encore sauvegardées sur la manette. Les sauvegarder avant de quitter ?</translation>
    </message>
    <message>
        <source>“%1”页面的更改尚未保存到控制器。要导出哪一份配置？</source>
        <translation>Les modifications de la page « %1 » ne sont pas encore sauvegardées sur la manette. Quelle version du profil exporter ?</translation>
    </message>
</context>
<context>
    <name>PageBase</name>
    <message>
        <source>Form</source>
        <translation>Formulaire</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Sauvegarder</translation>
    </message>
    <message>
        <source>重置</source>
        <translation>Réinitialiser</translation>
    </message>
    <message>
        <source>有尚未保存到控制器的更改</source>
        <translation>Des modifications ne sont pas encore sauvegardées sur la manette</translation>
    </message>
    <message>
        <source>返回配置列表</source>
        <translation>Retour aux profils</translation>
    </message>
</context>
<context>
    <name>TurboPage</name>
    <message>
        <source>关闭</source>
        <translation>Désactivé</translation>
    </message>
    <message>
        <source>按住</source>
        <translation>Maintenir</translation>
    </message>
    <message>
        <source>单击</source>
        <translation>Bascule</translation>
    </message>
    <message>
        <source>速度:</source>
        <translation>Vitesse :</translation>
    </message>
    <message>
        <source>连发速度:</source>
        <translation>Cadence turbo :</translation>
    </message>
    <message>
        <source>慢</source>
        <translation>Lent</translation>
    </message>
    <message>
        <source>快</source>
        <translation>Rapide</translation>
    </message>
    <message>
        <source>按住：需要持续按住按键，才会连击，松开按键则停止连击</source>
        <translation>Maintenir : le bouton se répète tant qu’il est maintenu et s’arrête au relâchement.</translation>
    </message>
    <message>
        <source>单击：只需单击一次按键，会持续，再次单击按键则停止连击</source>
        <translation>Bascule : un appui lance la répétition, un nouvel appui l’arrête.</translation>
    </message>
    <message>
        <source>亮起</source>
        <translation>allumé</translation>
    </message>
    <message>
        <source>降低速度</source>
        <translation>Baisser la vitesse</translation>
    </message>
    <message>
        <source>提高速度</source>
        <translation>Augmenter la vitesse</translation>
    </message>
</context>
<context>
    <name>MotionPage</name>
    <message>
        <source>体感</source>
        <translation>Gyroscope</translation>
    </message>
    <message>
        <source>体感实时反馈</source>
        <translation>Gyroscope en direct</translation>
    </message>
    <message>
        <source>体感校准</source>
        <translation>Calibrer le gyroscope</translation>
    </message>
    <message>
        <source>体感映射</source>
        <translation>Affectation du gyroscope</translation>
    </message>
    <message>
        <source>体感触发</source>
        <translation>Activation du gyroscope</translation>
    </message>
    <message>
        <source>持续</source>
        <translation>Toujours</translation>
    </message>
    <message>
        <source>单击</source>
        <translation>Bascule</translation>
    </message>
    <message>
        <source>按住</source>
        <translation>Maintenir</translation>
    </message>
    <message>
        <source>体感死区</source>
        <translation>Zone morte du gyroscope</translation>
    </message>
    <message>
        <source>体感灵敏度</source>
        <translation>Sensibilité du gyroscope</translation>
    </message>
    <message>
        <source>十字键</source>
        <translation>Croix</translation>
    </message>
    <message>
        <source>左摇杆</source>
        <translation>Stick gauche</translation>
    </message>
    <message>
        <source>右摇杆</source>
        <translation>Stick droit</translation>
    </message>
    <message>
        <source>鼠标</source>
        <translation>Souris</translation>
    </message>
    <message>
        <source>请稍等,体感校准中.....</source>
        <translation>Calibrage du gyroscope en cours…</translation>
    </message>
    <message>
        <source>控制器未响应，体感校准未开始。</source>
        <translation>La manette n’a pas répondu ; le calibrage du gyroscope n’a pas démarré.</translation>
    </message>
    <message>
        <source>亮起</source>
        <translation>allumée</translation>
    </message>
</context>
<context>
    <name>ProfilePage</name>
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
        <translation>S’applique uniquement au profil sélectionné</translation>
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
        <translation>Échec de l’exportation : impossible d’écrire le fichier dans le dossier choisi.</translation>
    </message>
    <message>
        <source>导出失败：控制器没有应答，未写入文件。</source>
        <translation>Échec de l’exportation : la manette n’a pas répondu ; aucun fichier n’a été écrit.</translation>
    </message>
    <message>
        <source>配置%1没有从控制器完整读取，页面没有更新，现在无法保存。请稍后重新打开这个配置。</source>
        <translation>Le profil %1 n’a pas été lu entièrement depuis la manette. Les pages n’ont pas été mises à jour et rien ne peut être sauvegardé pour l’instant. Rouvre ce profil dans un instant.</translation>
    </message>
    <message>
        <source>没有导出：更改没有保存到控制器。</source>
        <translation>Rien n’a été exporté : les modifications n’ont pas été sauvegardées sur la manette.</translation>
    </message>
    <message>
        <source>已导出配置%1：%2</source>
        <translation>Profil %1 exporté vers %2</translation>
    </message>
    <message>
        <source>已保存更改并导出配置%1：%2</source>
        <translation>Modifications sauvegardées et profil %1 exporté vers %2</translation>
    </message>
    <message>
        <source>已导出配置%1在控制器中的设置，文件中没有尚未保存的更改：%2</source>
        <translation>Profil %1 exporté tel que la manette le contient, sans les modifications non sauvegardées : %2</translation>
    </message>
    <message>
        <source>无法读取这个文件</source>
        <translation>le fichier ne peut pas être lu</translation>
    </message>
    <message>
        <source>文件太大（超过 %1 KB）</source>
        <translation>le fichier est trop volumineux (plus de %1 Ko)</translation>
    </message>
    <message>
        <source>文件不是有效的 JSON（第 %1 个字节附近）</source>
        <translation>le fichier n’est pas du JSON valide (vers l’octet %1)</translation>
    </message>
    <message>
        <source>文件的内容不是一个 JSON 对象</source>
        <translation>le contenu du fichier n’est pas un objet JSON</translation>
    </message>
    <message>
        <source>成员 %1 不是一个对象</source>
        <translation>le membre %1 n’est pas un objet</translation>
    </message>
    <message>
        <source>缺少成员 %1</source>
        <translation>le membre %1 manque</translation>
    </message>
    <message>
        <source>成员 %1 的值 %2 不是文本</source>
        <translation>le membre %1 a la valeur %2, qui n’est pas du texte</translation>
    </message>
    <message>
        <source>成员 %1 的值 %2 不是整数</source>
        <translation>le membre %1 a la valeur %2, qui n’est pas un nombre entier</translation>
    </message>
    <message>
        <source>成员 %1 的值 %2 不在 %3 到 %4 之间</source>
        <translation>le membre %1 a la valeur %2, qui n’est pas comprise entre %3 et %4</translation>
    </message>
    <message>
        <source>导入失败：%1。没有打开配置。</source>
        <translation>Échec de l’importation : %1. Aucun profil n’a été ouvert.</translation>
    </message>
    <message>
        <source>控制器正在使用</source>
        <translation>Actif sur la manette</translation>
    </message>
</context>
<context>
    <name>ConnectionGuide</name>
    <message>
        <source>设备节点：%1</source>
        <translation>Nœud de périphérique : %1</translation>
    </message>
    <message>
        <source>设备节点：%1（所有者 %2:%3，权限 %4）</source>
        <translation>Nœud de périphérique : %1 (propriétaire %2:%3, droits %4)</translation>
    </message>
    <message>
        <source>控制器已连接，但你没有打开它的权限。</source>
        <translation>La manette est branchée, mais tu n’as pas le droit de l’ouvrir.</translation>
    </message>
    <message>
        <source>本程序的 udev 规则没有安装在 udev 读取的文件夹里。请安装本程序的软件包（它会安装这条规则），或把 70-karvonite.rules 复制到 /etc/udev/rules.d/，然后在终端运行：</source>
        <translation>La règle udev de ce programme n’est pas installée dans un dossier que udev lit. Installe le paquet du programme (il installe la règle), ou copie 70-karvonite.rules dans /etc/udev/rules.d/, puis lance dans un terminal :</translation>
    </message>
    <message>
        <source>本程序的 udev 规则已安装（%1），但还没有用于这个控制器。请在终端运行：</source>
        <translation>La règle udev de ce programme est installée (%1), mais elle n’a pas encore été appliquée à cette manette. Lance dans un terminal :</translation>
    </message>
    <message>
        <source>udev 没有运行，规则不会生效：请让管理员把设备节点的权限改为你可以读写。</source>
        <translation>udev ne tourne pas, la règle n’a donc aucun effet : demande à ton administrateur de te donner les droits de lecture et d’écriture sur le nœud de périphérique.</translation>
    </message>
    <message>
        <source>找到控制器，正在连接……</source>
        <translation>Manette trouvée, connexion en cours…</translation>
    </message>
    <message>
        <source>控制器已连接，但另一个程序正在使用它。</source>
        <translation>La manette est branchée, mais un autre programme l’utilise.</translation>
    </message>
    <message>
        <source>请关闭正在使用它的程序（也可能是本程序的另一个窗口），控制器会自动连接。</source>
        <translation>Ferme le programme qui l’utilise (peut-être une autre fenêtre de ce programme) ; la manette se connectera alors toute seule.</translation>
    </message>
    <message>
        <source>控制器已连接，但无法打开：%1。</source>
        <translation>La manette est branchée, mais elle ne peut pas être ouverte : %1.</translation>
    </message>
    <message>
        <source>请重新插拔控制器，或换一个 USB 接口。</source>
        <translation>Débranche la manette puis rebranche-la, ou essaie un autre port USB.</translation>
    </message>
    <message>
        <source>虚拟控制器没有应答：请关闭其他正在使用它的程序，或重新启动虚拟控制器。</source>
        <translation>La manette virtuelle ne répond pas : ferme les autres programmes qui l’utilisent, ou redémarre la manette virtuelle.</translation>
    </message>
</context>
<context>
    <name>HintWindow</name>
    <message>
        <source>体感校准</source>
        <translation>Calibrer le gyroscope</translation>
    </message>
    <message>
        <source>请稍等,体感校准中.....</source>
        <translation>Calibrage du gyroscope en cours…</translation>
    </message>
    <message>
        <source>摇杆扳机校准</source>
        <translation>Calibrer les sticks et gâchettes</translation>
    </message>
    <message>
        <source>请稍等,摇杆扳机校准中.....</source>
        <translation>Calibrage des sticks et des gâchettes en cours…</translation>
    </message>
</context>
<context>
    <name>TestPage</name>
    <message>
        <source>震动测试</source>
        <translation>Test de vibration</translation>
    </message>
    <message>
        <source>体感校准</source>
        <translation>Calibrer le gyroscope</translation>
    </message>
    <message>
        <source>摇杆扳机校准</source>
        <translation>Calibrer les sticks et gâchettes</translation>
    </message>
    <message>
        <source>请稍等,体感校准中.....</source>
        <translation>Calibrage du gyroscope en cours…</translation>
    </message>
    <message>
        <source>请稍等,摇杆扳机校准中.....</source>
        <translation>Calibrage des sticks et des gâchettes en cours…</translation>
    </message>
</context>
<context>
    <name>KeyPage</name>
    <message>
        <source>Switch布局</source>
        <translation>Disposition Switch</translation>
    </message>
    <message>
        <source>%1：映射为 %2</source>
        <translation>%1 : envoie %2</translation>
    </message>
</context>
<context>
    <name>KeyPicker</name>
    <message>
        <source>手柄</source>
        <translation>Manette</translation>
    </message>
    <message>
        <source>键盘</source>
        <translation>Clavier</translation>
    </message>
    <message>
        <source>鼠标</source>
        <translation>Souris</translation>
    </message>
    <message>
        <source>多媒体</source>
        <translation>Multimédia</translation>
    </message>
</context>
<context>
    <name>LightPage</name>
    <message>
        <source>灯光开关</source>
        <translation>Éclairage</translation>
    </message>
    <message>
        <source>模式设置</source>
        <translation>Mode</translation>
    </message>
    <message>
        <source>亮度设置</source>
        <translation>Luminosité</translation>
    </message>
    <message>
        <source>颜色设置</source>
        <translation>Couleur</translation>
    </message>
    <message>
        <source>常亮</source>
        <translation>Fixe</translation>
    </message>
    <message>
        <source>呼吸</source>
        <translation>Respiration</translation>
    </message>
    <message>
        <source>自定义颜色</source>
        <translation>Couleur personnalisée</translation>
    </message>
    <message>
        <source>选第一个色块后，可在右侧色环上取色</source>
        <translation>Avec la première pastille sélectionnée, choisis une couleur sur le cercle à droite.</translation>
    </message>
    <message>
        <source>红色</source>
        <translation>rouge</translation>
    </message>
    <message>
        <source>橙色</source>
        <translation>orange</translation>
    </message>
    <message>
        <source>黄色</source>
        <translation>jaune</translation>
    </message>
    <message>
        <source>绿色</source>
        <translation>vert</translation>
    </message>
    <message>
        <source>青色</source>
        <translation>cyan</translation>
    </message>
    <message>
        <source>蓝色</source>
        <translation>bleu</translation>
    </message>
    <message>
        <source>白色</source>
        <translation>blanc</translation>
    </message>
    <message>
        <source>色环</source>
        <translation>roue chromatique</translation>
    </message>
    <message>
        <source>方向键改变色相</source>
        <translation>Les flèches changent la teinte</translation>
    </message>
</context>
<context>
    <name>MacroEditor</name>
    <message>
        <source>保存</source>
        <translation>Sauvegarder</translation>
    </message>
    <message>
        <source>撤销</source>
        <translation>Annuler l’étape</translation>
    </message>
    <message>
        <source>清空</source>
        <translation>Effacer</translation>
    </message>
    <message>
        <source>录制中</source>
        <translation>Enregistrement…</translation>
    </message>
    <message>
        <source>点击录制</source>
        <translation>Cliquer pour enregistrer</translation>
    </message>
    <message>
        <source>循环</source>
        <translation>Boucle</translation>
    </message>
    <message>
        <source>循环间隔</source>
        <translation>Intervalle de boucle</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Désactivée</translation>
    </message>
    <message>
        <source>按住</source>
        <translation>Maintenir</translation>
    </message>
    <message>
        <source>单击</source>
        <translation>Bascule</translation>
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
        <translation>L’intervalle est de %1 au plus</translation>
    </message>
    <message>
        <source>循环间隔太长，最长 %1。宏没有保存。</source>
        <translation>L’intervalle de boucle est trop long : %1 au plus. La macro n’a pas été sauvegardée.</translation>
    </message>
    <message>
        <source>第 %1 步时长（毫秒）</source>
        <translation>Durée de l’étape %1 (ms)</translation>
    </message>
    <message>
        <source>录制</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>返回宏列表</source>
        <translation>Retour aux macros</translation>
    </message>
    <message>
        <source>滚动按键行</source>
        <translation>Faire défiler les lignes de touches</translation>
    </message>
</context>
<context>
    <name>MediaKeysTab</name>
    <message>
        <source>加音量</source>
        <translation>Monter le volume</translation>
    </message>
    <message>
        <source>减音量</source>
        <translation>Baisser le volume</translation>
    </message>
    <message>
        <source>静音</source>
        <translation>Muet</translation>
    </message>
    <message>
        <source>播放</source>
        <translation>Lecture</translation>
    </message>
    <message>
        <source>暂停</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>截图</source>
        <translation>Capture d’écran</translation>
    </message>
    <message>
        <source>多任务</source>
        <translation>Vue des tâches</translation>
    </message>
    <message>
        <source>上翻页</source>
        <translation>Page précédente</translation>
    </message>
    <message>
        <source>下翻页</source>
        <translation>Page suivante</translation>
    </message>
</context>
<context>
    <name>MouseKeysTab</name>
    <message>
        <source>鼠标左键点击</source>
        <translation>Clic gauche</translation>
    </message>
    <message>
        <source>鼠标中键点击</source>
        <translation>Clic du milieu</translation>
    </message>
    <message>
        <source>鼠标右键点击</source>
        <translation>Clic droit</translation>
    </message>
    <message>
        <source>鼠标前进键点击</source>
        <translation>Bouton Suivant</translation>
    </message>
    <message>
        <source>鼠标后退键点击</source>
        <translation>Bouton Précédent</translation>
    </message>
    <message>
        <source>滚轮上</source>
        <translation>Molette vers le haut</translation>
    </message>
    <message>
        <source>滚轮下</source>
        <translation>Molette vers le bas</translation>
    </message>
</context>
<context>
    <name>OtherPage</name>
    <message>
        <source>固件升级</source>
        <translation>Mettre à jour le firmware</translation>
    </message>
    <message>
        <source>体感校准</source>
        <translation>Calibrer le gyroscope</translation>
    </message>
    <message>
        <source>摇杆扳机校准</source>
        <translation>Calibrer les sticks et gâchettes</translation>
    </message>
    <message>
        <source>恢复出厂设置</source>
        <translation>Rétablir les réglages d’usine</translation>
    </message>
    <message>
        <source>组合键说明</source>
        <translation>Combinaisons de boutons</translation>
    </message>
    <message>
        <source>自动关机</source>
        <translation>Arrêt automatique après</translation>
    </message>
    <message>
        <source>分钟</source>
        <translation>minutes</translation>
    </message>
    <message>
        <source>永不</source>
        <translation>Jamais</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>服务器通讯异常！</source>
        <translation>Impossible de joindre le serveur de mise à jour.</translation>
    </message>
    <message>
        <source>获取版本信息失败！</source>
        <translation>Impossible d’obtenir les informations de version.</translation>
    </message>
    <message>
        <source>当前固件版本已是最新版本！</source>
        <translation>Le firmware est à jour.</translation>
    </message>
    <message>
        <source>当前固件版本不是最新版本，是否需要升级？</source>
        <translation>Un firmware plus récent est disponible. Mettre à jour maintenant ?</translation>
    </message>
    <message>
        <source>未配置固件更新服务，无法检查新版本。</source>
        <translation>Aucun service de mise à jour du firmware n’est configuré ; la vérification est impossible.</translation>
    </message>
    <message>
        <source>升级程序超出大小限制，已停止下载。</source>
        <translation>Le programme de mise à jour dépasse la taille autorisée ; le téléchargement a été interrompu.</translation>
    </message>
    <message>
        <source>升级程序校验失败，已删除。</source>
        <translation>La somme de contrôle du programme de mise à jour ne correspond pas ; le fichier a été supprimé.</translation>
    </message>
    <message>
        <source>无法将升级程序保存到下载文件夹。</source>
        <translation>Impossible de sauvegarder le programme de mise à jour dans le dossier de téléchargement.</translation>
    </message>
    <message>
        <source>取消下载</source>
        <translation>Annuler le téléchargement</translation>
    </message>
    <message>
        <source>服务器响应超时，已停止。</source>
        <translation>Le serveur a mis trop de temps à répondre ; opération interrompue.</translation>
    </message>
    <message>
        <source>无法启动升级程序：%1</source>
        <translation>Impossible de lancer le programme de mise à jour : %1</translation>
    </message>
    <message>
        <source>升级程序已保存到 %1。它只能在 Windows 上运行。是否打开所在文件夹？</source>
        <translation>Le programme de mise à jour a été sauvegardé sous %1. Il ne fonctionne que sous Windows. Ouvrir son dossier ?</translation>
    </message>
    <message>
        <source>恢复出厂设置将清除控制器上四个配置的全部设置，是否继续？</source>
        <translation>La réinitialisation efface les réglages des quatre profils de la manette. Continuer ?</translation>
    </message>
    <message>
        <source>重置设备成功！</source>
        <translation>La manette a été remise aux réglages d’usine.</translation>
    </message>
    <message>
        <source>重置设备失败！</source>
        <translation>La manette n’a pas pu être réinitialisée.</translation>
    </message>
    <message>
        <source>请稍等,体感校准中.....</source>
        <translation>Calibrage du gyroscope en cours…</translation>
    </message>
    <message>
        <source>请稍等,摇杆扳机校准中.....</source>
        <translation>Calibrage des sticks et des gâchettes en cours…</translation>
    </message>
    <message>
        <source>固件更新服务没有提供升级程序的校验值，因此不下载它。</source>
        <translation>Le service de mise à jour du firmware n’a fourni aucune somme de contrôle pour le programme de mise à jour ; il n’est donc pas téléchargé.</translation>
    </message>
    <message>
        <source>自动关机：</source>
        <translation>Arrêt automatique :</translation>
    </message>
</context>
<context>
    <name>StickDirectionPicker</name>
    <message>
        <source>取消</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>选择</source>
        <translation>Choisir</translation>
    </message>
</context>
<context>
    <name>StickPage</name>
    <message>
        <source>左摇杆</source>
        <translation>Stick gauche</translation>
    </message>
    <message>
        <source>右摇杆</source>
        <translation>Stick droit</translation>
    </message>
    <message>
        <source>输出最大值</source>
        <translation>Sortie maximale</translation>
    </message>
    <message>
        <source>X反向</source>
        <translation>Inverser X</translation>
    </message>
    <message>
        <source>Y反向</source>
        <translation>Inverser Y</translation>
    </message>
    <message>
        <source>直线修正</source>
        <translation>Correction linéaire</translation>
    </message>
    <message>
        <source>外形死区</source>
        <translation>Forme de la zone morte</translation>
    </message>
    <message>
        <source>方形</source>
        <translation>Carré</translation>
    </message>
    <message>
        <source>椭圆</source>
        <translation>Ellipse</translation>
    </message>
    <message>
        <source>纯圆</source>
        <translation>Cercle</translation>
    </message>
    <message>
        <source>曲线应用</source>
        <translation>Mode de courbe</translation>
    </message>
    <message>
        <source>持续</source>
        <translation>Toujours</translation>
    </message>
    <message>
        <source>单击</source>
        <translation>Bascule</translation>
    </message>
    <message>
        <source>按住</source>
        <translation>Maintenir</translation>
    </message>
    <message>
        <source>自定义</source>
        <translation>Personnalisée</translation>
    </message>
    <message>
        <source>默认</source>
        <translation>Par défaut</translation>
    </message>
    <message>
        <source>快速</source>
        <translation>Rapide</translation>
    </message>
    <message>
        <source>缓慢</source>
        <translation>Lente</translation>
    </message>
    <message>
        <source>X-物理行程</source>
        <translation>X : course physique</translation>
    </message>
    <message>
        <source>Y-输出行程</source>
        <translation>Y : course de sortie</translation>
    </message>
    <message>
        <source>响应曲线</source>
        <translation>Courbe de réponse</translation>
    </message>
    <message>
        <source>实时位置</source>
        <translation>Position en direct</translation>
    </message>
</context>
<context>
    <name>VibrationPage</name>
    <message>
        <source>左马达</source>
        <translation>Moteur gauche</translation>
    </message>
    <message>
        <source>右马达</source>
        <translation>Moteur droit</translation>
    </message>
    <message>
        <source>点击档位，马达即按该强度震动一下</source>
        <translation>Clique sur un niveau pour sentir le moteur à cette intensité.</translation>
    </message>
    <message>
        <source>%1 档</source>
        <translation>niveau %1</translation>
    </message>
</context>
<context>
    <name>TriggerPage</name>
    <message>
        <source>左扳机</source>
        <translation>Gâchette gauche</translation>
    </message>
    <message>
        <source>右扳机</source>
        <translation>Gâchette droite</translation>
    </message>
    <message>
        <source>扳机宏</source>
        <translation>Macro de gâchette</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Désactivée</translation>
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
        <translation>Seuil de déclenchement de la macro</translation>
    </message>
    <message>
        <source>自定义</source>
        <translation>Personnalisée</translation>
    </message>
    <message>
        <source>默认</source>
        <translation>Par défaut</translation>
    </message>
    <message>
        <source>快速</source>
        <translation>Rapide</translation>
    </message>
    <message>
        <source>缓慢</source>
        <translation>Lente</translation>
    </message>
    <message>
        <source>X-物理行程</source>
        <translation>X : course physique</translation>
    </message>
    <message>
        <source>Y-输出行程</source>
        <translation>Y : course de sortie</translation>
    </message>
    <message>
        <source>响应曲线</source>
        <translation>Courbe de réponse</translation>
    </message>
</context>
</TS>
