<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>KeyCaps</name>
    <message>
        <source>退格</source>
        <translation>Backspace</translation>
    </message>
    <message>
        <source>大写锁定</source>
        <translation>Caps Lock</translation>
    </message>
    <message>
        <source>回车</source>
        <translation>Enter</translation>
    </message>
    <message>
        <source>Shift</source>
        <translation>Shift</translation>
    </message>
    <message>
        <source>右 Shift</source>
        <translation>R Shift</translation>
    </message>
    <message>
        <source>Ctrl</source>
        <translation>Ctrl</translation>
    </message>
    <message>
        <source>右 Ctrl</source>
        <translation>R Ctrl</translation>
    </message>
    <message>
        <source>右 Alt</source>
        <translation>R Alt</translation>
    </message>
    <message>
        <source>空格</source>
        <translation>Space</translation>
    </message>
    <message>
        <source>Insert</source>
        <translation>Ins</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Del</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Home</translation>
    </message>
    <message>
        <source>End</source>
        <translation>End</translation>
    </message>
    <message>
        <source>Page Up</source>
        <translation>PgUp</translation>
    </message>
    <message>
        <source>Page Down</source>
        <translation>PgDn</translation>
    </message>
    <message>
        <source>Num Lock</source>
        <translation>Num Lock</translation>
    </message>
    <message>
        <source>小键盘回车</source>
        <translation>Num Enter</translation>
    </message>
</context>
<context>
    <name>KeyCombinationHelp</name>
    <message>
        <source>组合键说明</source>
        <translation>Key combinations</translation>
    </message>
</context>
<context>
    <name>ColorWheel</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
</context>
<context>
    <name>SvgPicture</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
</context>
<context>
    <name>ConfirmDialog</name>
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
    <name>Keyboard</name>
    <message>
        <source>%1：%2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>方向键移动起点，Shift 加方向键移动终点</source>
        <translation>Arrow keys move the start, Shift+arrow keys the end</translation>
    </message>
    <message>
        <source>方向键移动该点，按住 Shift 每次移动十步</source>
        <translation>Arrow keys move the point; hold Shift for steps of ten</translation>
    </message>
    <message>
        <source>曲线点 %1</source>
        <translation>curve point %1</translation>
    </message>
    <message>
        <source>关闭此窗口</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>%1（%2）</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>按下</source>
        <translation>pressed</translation>
    </message>
    <message>
        <source>输入 %1%，输出 %2%</source>
        <translation>input %1%, output %2%</translation>
    </message>
</context>
<context>
    <name>KeyNames</name>
    <message>
        <source>左摇杆按键</source>
        <translation>Left stick button</translation>
    </message>
    <message>
        <source>右摇杆按键</source>
        <translation>Right stick button</translation>
    </message>
    <message>
        <source>返回键</source>
        <translation>Back button</translation>
    </message>
    <message>
        <source>开始键</source>
        <translation>Start button</translation>
    </message>
    <message>
        <source>HOME 键</source>
        <translation>HOME button</translation>
    </message>
    <message>
        <source>十字键上</source>
        <translation>D-pad up</translation>
    </message>
    <message>
        <source>十字键下</source>
        <translation>D-pad down</translation>
    </message>
    <message>
        <source>十字键左</source>
        <translation>D-pad left</translation>
    </message>
    <message>
        <source>十字键右</source>
        <translation>D-pad right</translation>
    </message>
    <message>
        <source>退格键</source>
        <translation>Backspace</translation>
    </message>
    <message>
        <source>大写锁定键</source>
        <translation>Caps Lock</translation>
    </message>
    <message>
        <source>回车键</source>
        <translation>Enter</translation>
    </message>
    <message>
        <source>左 Shift</source>
        <translation>Left Shift</translation>
    </message>
    <message>
        <source>右 Shift</source>
        <translation>Right Shift</translation>
    </message>
    <message>
        <source>左 Ctrl</source>
        <translation>Left Ctrl</translation>
    </message>
    <message>
        <source>右 Ctrl</source>
        <translation>Right Ctrl</translation>
    </message>
    <message>
        <source>左 Alt</source>
        <translation>Left Alt</translation>
    </message>
    <message>
        <source>右 Alt</source>
        <translation>Right Alt</translation>
    </message>
    <message>
        <source>Windows 键</source>
        <translation>Windows key</translation>
    </message>
    <message>
        <source>空格键</source>
        <translation>Space</translation>
    </message>
    <message>
        <source>Insert</source>
        <translation>Insert</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Home</translation>
    </message>
    <message>
        <source>End</source>
        <translation>End</translation>
    </message>
    <message>
        <source>Page Up</source>
        <translation>Page Up</translation>
    </message>
    <message>
        <source>Page Down</source>
        <translation>Page Down</translation>
    </message>
    <message>
        <source>方向键上</source>
        <translation>Up arrow</translation>
    </message>
    <message>
        <source>方向键下</source>
        <translation>Down arrow</translation>
    </message>
    <message>
        <source>方向键左</source>
        <translation>Left arrow</translation>
    </message>
    <message>
        <source>方向键右</source>
        <translation>Right arrow</translation>
    </message>
    <message>
        <source>小键盘 %1</source>
        <translation>Keypad %1</translation>
    </message>
    <message>
        <source>左</source>
        <translation>left</translation>
    </message>
    <message>
        <source>右</source>
        <translation>right</translation>
    </message>
    <message>
        <source>上</source>
        <translation>up</translation>
    </message>
    <message>
        <source>下</source>
        <translation>down</translation>
    </message>
    <message>
        <source>左上</source>
        <translation>up left</translation>
    </message>
    <message>
        <source>左下</source>
        <translation>down left</translation>
    </message>
    <message>
        <source>右上</source>
        <translation>up right</translation>
    </message>
    <message>
        <source>右下</source>
        <translation>down right</translation>
    </message>
    <message>
        <source>左摇杆：%1</source>
        <translation>Left stick: %1</translation>
    </message>
    <message>
        <source>右摇杆：%1</source>
        <translation>Right stick: %1</translation>
    </message>
    <message>
        <source>无按键</source>
        <translation>No key</translation>
    </message>
</context>
<context>
    <name>MacroPage</name>
    <message>
        <source>返回配置列表</source>
        <translation>Back to the profiles</translation>
    </message>
    <message>
        <source>编辑宏 %1</source>
        <translation>Edit macro %1</translation>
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
        <source>正在读取配置，请稍等……</source>
        <translation>Reading the profile, please wait…</translation>
    </message>
    <message>
        <source>控制器已断开：尚未保存的更改没有写入控制器。</source>
        <translation>The controller was disconnected: changes not yet saved were not written to it.</translation>
    </message>
    <message>
        <source>语言</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>最小化</source>
        <translation>Minimize</translation>
    </message>
    <message>
        <source>没有打开的配置，无法保存。请先在配置列表中打开一个配置。</source>
        <translation>No profile is open, so nothing can be saved. Open a profile from the profile list first.</translation>
    </message>
    <message>
        <source>配置没有从控制器完整读取，无法保存。请返回配置列表，重新打开这个配置。</source>
        <translation>The profile was not read completely from the controller, so it cannot be saved. Go back to the profile list and open this profile again.</translation>
    </message>
    <message>
        <source>界面放大两倍，适合4K屏幕；不勾选时跟随桌面的缩放</source>
        <translation>Doubles the size of the interface for 4K screens; unticked, the desktop's scale applies.</translation>
    </message>
    <message>
        <source>窗口已最小化，程序仍在运行。要退出，请在设置中将“关闭窗口时”设为“关闭软件”。</source>
        <translation>Minimized; the program keeps running. To quit, set “When closing the window” to “Quit” in the settings.</translation>
    </message>
    <message>
        <source>正在编辑%1</source>
        <translation>Editing %1</translation>
    </message>
    <message>
        <source>正在编辑%1 · 控制器正在使用%2</source>
        <translation>Editing %1 · the controller uses %2</translation>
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
        <translation>Saving, please wait…</translation>
    </message>
</context>
<context>
    <name>PictureGuide</name>
    <message>
        <source>请连接手柄</source>
        <translation>Connect your controller</translation>
    </message>
    <message>
        <source>使用 USB 数据线将 KARVONITE T8 Air 连接到电脑</source>
        <translation>Use a USB cable to connect the KARVONITE T8 Air to your computer</translation>
    </message>
    <message>
        <source>连接手柄</source>
        <translation>Plug it in</translation>
    </message>
    <message>
        <source>将数据线插入手柄和电脑的 USB 接口</source>
        <translation>Connect the controller to a USB port</translation>
    </message>
    <message>
        <source>等待识别</source>
        <translation>Wait a moment</translation>
    </message>
    <message>
        <source>电脑识别手柄后将自动进入配置页面</source>
        <translation>The profile page opens once it is found</translation>
    </message>
    <message>
        <source>选择配置</source>
        <translation>Pick a profile</translation>
    </message>
    <message>
        <source>选择一个配置，点击编辑开始设置</source>
        <translation>Select a profile and start editing</translation>
    </message>
    <message>
        <source>未能识别？请换一根数据线或换一个 USB 接口后重试</source>
        <translation>Not found? Try another cable or another USB port.</translation>
    </message>
</context>
<context>
    <name>PictureKeyComb</name>
    <message>
        <source>长按 HOME 3 秒</source>
        <translation>Hold HOME 3 s</translation>
    </message>
    <message>
        <source>切换配置 1 – 4</source>
        <translation>Switch profile (1–4)</translation>
    </message>
    <message>
        <source>开启 / 关闭灯光</source>
        <translation>Lighting on / off</translation>
    </message>
    <message>
        <source>开启 / 关闭体感</source>
        <translation>Motion sensing on / off</translation>
    </message>
    <message>
        <source>调节震动强度</source>
        <translation>Vibration strength</translation>
    </message>
    <message>
        <source>设置 / 取消按键连击</source>
        <translation>Turbo on / off for a button</translation>
    </message>
    <message>
        <source>开机 / 关机</source>
        <translation>Power on / off</translation>
    </message>
</context>
<context>
    <name>SettingsPopup</name>
    <message>
        <source>设置</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>驱动更新</source>
        <translation>Firmware updates</translation>
    </message>
    <message>
        <source>开机启动</source>
        <translation>Start at login</translation>
    </message>
    <message>
        <source>飞鼠功能</source>
        <translation>Air mouse</translation>
    </message>
    <message>
        <source>主播窗口</source>
        <translation>Streamer window</translation>
    </message>
    <message>
        <source>勾选后立即检查控制器是否有新固件</source>
        <translation>When ticked, checks at once whether newer controller firmware exists.</translation>
    </message>
    <message>
        <source>关闭窗口时</source>
        <translation>When closing the window</translation>
    </message>
    <message>
        <source>最小化</source>
        <translation>Minimize</translation>
    </message>
    <message>
        <source>关闭软件</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>更换背景</source>
        <translation>Background</translation>
    </message>
    <message>
        <source>默认</source>
        <translation>Default</translation>
    </message>
    <message>
        <source>自定义</source>
        <translation>Custom</translation>
    </message>
    <message>
        <source>选择背景图片</source>
        <translation>Choose a background picture</translation>
    </message>
    <message>
        <source>图片 (*.png *.jpg *.jpeg *.bmp *.webp)</source>
        <translation>Pictures (*.png *.jpg *.jpeg *.bmp *.webp)</translation>
    </message>
    <message>
        <source>托盘图标</source>
        <translation>Tray icon</translation>
    </message>
    <message>
        <source>在系统托盘中显示图标。选择“最小化”时，关闭窗口会将其隐藏到托盘。</source>
        <translation>Shows an icon in the system tray. With “Minimize” chosen, closing the window hides it there.</translation>
    </message>
    <message>
        <source>接收器固件版本：</source>
        <translation>Receiver firmware: </translation>
    </message>
    <message>
        <source>手柄固件版本：</source>
        <translation>Controller firmware: </translation>
    </message>
</context>
<context>
    <name>CurvePoint</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
</context>
<context>
    <name>TrayIcon</name>
    <message>
        <source>控制器已连接</source>
        <translation>Controller connected</translation>
    </message>
    <message>
        <source>控制器未连接</source>
        <translation>Controller not connected</translation>
    </message>
    <message>
        <source>当前配置：%1</source>
        <translation>Active profile: %1</translation>
    </message>
    <message>
        <source>打开主窗口</source>
        <translation>Open window</translation>
    </message>
    <message>
        <source>主播窗口</source>
        <translation>Streamer window</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>程序仍在托盘中运行。点击托盘图标打开窗口，或在它的菜单中退出。</source>
        <translation>The program keeps running in the tray. Click the tray icon to open the window, or quit from its menu.</translation>
    </message>
</context>
<context>
    <name>UnsavedDialog</name>
    <message>
        <source>未保存的更改</source>
        <translation>Unsaved changes</translation>
    </message>
    <message>
        <source>以下页面的更改尚未保存到控制器：%1。离开前要保存吗？</source>
        <translation>Changes on these pages have not been saved to the controller yet: %1. Save them before leaving?</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>不保存</source>
        <translation>Don't save</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>以下页面的更改尚未保存到控制器：%1。要导出哪一份配置？</source>
        <translation>Changes on these pages have not been saved to the controller yet: %1. Which version of the profile should be exported?</translation>
    </message>
    <message>
        <source>保存并导出</source>
        <translation>Save and export</translation>
    </message>
    <message>
        <source>导出控制器中的配置</source>
        <translation>Export the controller's profile</translation>
    </message>
    <message>
        <source>“%1”页面的更改尚未保存到控制器。离开前要保存吗？</source>
        <translation>Changes on the %1 page have not been saved to the controller yet. Save them before leaving?</translation>
    </message>
    <message>
        <source>“%1”页面的更改尚未保存到控制器。要导出哪一份配置？</source>
        <translation>Changes on the %1 page have not been saved to the controller yet. Which version of the profile should be exported?</translation>
    </message>
</context>
<context>
    <name>PageBase</name>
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
    <message>
        <source>有尚未保存到控制器的更改</source>
        <translation>Some changes have not been saved to the controller yet</translation>
    </message>
    <message>
        <source>返回配置列表</source>
        <translation>Back to the profiles</translation>
    </message>
</context>
<context>
    <name>TurboPage</name>
    <message>
        <source>关闭</source>
        <translation>Off</translation>
    </message>
    <message>
        <source>按住</source>
        <translation>Hold</translation>
    </message>
    <message>
        <source>单击</source>
        <translation>Toggle</translation>
    </message>
    <message>
        <source>速度:</source>
        <translation>Speed:</translation>
    </message>
    <message>
        <source>连发速度:</source>
        <translation>Turbo rate:</translation>
    </message>
    <message>
        <source>慢</source>
        <translation>Slow</translation>
    </message>
    <message>
        <source>快</source>
        <translation>Fast</translation>
    </message>
    <message>
        <source>按住：需要持续按住按键，才会连击，松开按键则停止连击</source>
        <translation>Hold: the button repeats while you hold it and stops when you let go.</translation>
    </message>
    <message>
        <source>单击：只需单击一次按键，会持续，再次单击按键则停止连击</source>
        <translation>Toggle: press the button once to start repeating, press it again to stop.</translation>
    </message>
    <message>
        <source>亮起</source>
        <translation>lit</translation>
    </message>
    <message>
        <source>降低速度</source>
        <translation>Lower the speed</translation>
    </message>
    <message>
        <source>提高速度</source>
        <translation>Raise the speed</translation>
    </message>
</context>
<context>
    <name>MotionPage</name>
    <message>
        <source>体感</source>
        <translation>Motion control</translation>
    </message>
    <message>
        <source>体感实时反馈</source>
        <translation>Live motion</translation>
    </message>
    <message>
        <source>体感校准</source>
        <translation>Calibrate motion sensor</translation>
    </message>
    <message>
        <source>体感映射</source>
        <translation>Motion mapping</translation>
    </message>
    <message>
        <source>体感触发</source>
        <translation>Motion activation</translation>
    </message>
    <message>
        <source>持续</source>
        <translation>Always</translation>
    </message>
    <message>
        <source>单击</source>
        <translation>Toggle</translation>
    </message>
    <message>
        <source>按住</source>
        <translation>Hold</translation>
    </message>
    <message>
        <source>体感死区</source>
        <translation>Motion dead zone</translation>
    </message>
    <message>
        <source>体感灵敏度</source>
        <translation>Motion sensitivity</translation>
    </message>
    <message>
        <source>十字键</source>
        <translation>D-pad</translation>
    </message>
    <message>
        <source>左摇杆</source>
        <translation>Left stick</translation>
    </message>
    <message>
        <source>右摇杆</source>
        <translation>Right stick</translation>
    </message>
    <message>
        <source>鼠标</source>
        <translation>Mouse</translation>
    </message>
    <message>
        <source>请稍等,体感校准中.....</source>
        <translation>Calibrating the motion sensor, please wait…</translation>
    </message>
    <message>
        <source>控制器未响应，体感校准未开始。</source>
        <translation>The controller did not answer; the motion calibration has not started.</translation>
    </message>
    <message>
        <source>亮起</source>
        <translation>lit</translation>
    </message>
</context>
<context>
    <name>ProfilePage</name>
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
    <message>
        <source>导出失败：控制器没有应答，未写入文件。</source>
        <translation>Export failed: the controller did not answer; no file was written.</translation>
    </message>
    <message>
        <source>配置%1没有从控制器完整读取，页面没有更新，现在无法保存。请稍后重新打开这个配置。</source>
        <translation>Profile %1 was not read completely from the controller. The pages were not updated and nothing can be saved now. Open this profile again in a moment.</translation>
    </message>
    <message>
        <source>没有导出：更改没有保存到控制器。</source>
        <translation>Nothing was exported: the changes were not saved to the controller.</translation>
    </message>
    <message>
        <source>已导出配置%1：%2</source>
        <translation>Profile %1 exported to %2</translation>
    </message>
    <message>
        <source>已保存更改并导出配置%1：%2</source>
        <translation>Changes saved and profile %1 exported to %2</translation>
    </message>
    <message>
        <source>已导出配置%1在控制器中的设置，文件中没有尚未保存的更改：%2</source>
        <translation>Profile %1 exported as the controller holds it, without the unsaved changes: %2</translation>
    </message>
    <message>
        <source>无法读取这个文件</source>
        <translation>the file cannot be read</translation>
    </message>
    <message>
        <source>文件太大（超过 %1 KB）</source>
        <translation>the file is too large (over %1 KB)</translation>
    </message>
    <message>
        <source>文件不是有效的 JSON（第 %1 个字节附近）</source>
        <translation>the file is not valid JSON (near byte %1)</translation>
    </message>
    <message>
        <source>文件的内容不是一个 JSON 对象</source>
        <translation>the file's content is not a JSON object</translation>
    </message>
    <message>
        <source>成员 %1 不是一个对象</source>
        <translation>member %1 is not an object</translation>
    </message>
    <message>
        <source>缺少成员 %1</source>
        <translation>member %1 is missing</translation>
    </message>
    <message>
        <source>成员 %1 的值 %2 不是文本</source>
        <translation>member %1 has the value %2, which is not text</translation>
    </message>
    <message>
        <source>成员 %1 的值 %2 不是整数</source>
        <translation>member %1 has the value %2, which is not a whole number</translation>
    </message>
    <message>
        <source>成员 %1 的值 %2 不在 %3 到 %4 之间</source>
        <translation>member %1 has the value %2, which is not between %3 and %4</translation>
    </message>
    <message>
        <source>导入失败：%1。没有打开配置。</source>
        <translation>Import failed: %1. No profile was opened.</translation>
    </message>
    <message>
        <source>控制器正在使用</source>
        <translation>In use on the controller</translation>
    </message>
</context>
<context>
    <name>ConnectionGuide</name>
    <message>
        <source>设备节点：%1</source>
        <translation>Device node: %1</translation>
    </message>
    <message>
        <source>设备节点：%1（所有者 %2:%3，权限 %4）</source>
        <translation>Device node: %1 (owner %2:%3, mode %4)</translation>
    </message>
    <message>
        <source>控制器已连接，但你没有打开它的权限。</source>
        <translation>The controller is connected, but you are not allowed to open it.</translation>
    </message>
    <message>
        <source>本程序的 udev 规则没有安装在 udev 读取的文件夹里。请安装本程序的软件包（它会安装这条规则），或把 70-karvonite.rules 复制到 /etc/udev/rules.d/，然后在终端运行：</source>
        <translation>This program's udev rule is not installed in a folder udev reads. Install the program's package (it installs the rule), or copy 70-karvonite.rules to /etc/udev/rules.d/, then run in a terminal:</translation>
    </message>
    <message>
        <source>本程序的 udev 规则已安装（%1），但还没有用于这个控制器。请在终端运行：</source>
        <translation>This program's udev rule is installed (%1) but has not been applied to this controller yet. Run in a terminal:</translation>
    </message>
    <message>
        <source>udev 没有运行，规则不会生效：请让管理员把设备节点的权限改为你可以读写。</source>
        <translation>udev is not running, so the rule has no effect: ask your administrator to let you read and write the device node.</translation>
    </message>
    <message>
        <source>找到控制器，正在连接……</source>
        <translation>Controller found, connecting…</translation>
    </message>
    <message>
        <source>控制器已连接，但另一个程序正在使用它。</source>
        <translation>The controller is connected, but another program is using it.</translation>
    </message>
    <message>
        <source>请关闭正在使用它的程序（也可能是本程序的另一个窗口），控制器会自动连接。</source>
        <translation>Close the program that is using it (it may be another window of this program); the controller then connects by itself.</translation>
    </message>
    <message>
        <source>控制器已连接，但无法打开：%1。</source>
        <translation>The controller is connected, but it cannot be opened: %1.</translation>
    </message>
    <message>
        <source>请重新插拔控制器，或换一个 USB 接口。</source>
        <translation>Unplug the controller and plug it in again, or try another USB port.</translation>
    </message>
    <message>
        <source>虚拟控制器没有应答：请关闭其他正在使用它的程序，或重新启动虚拟控制器。</source>
        <translation>The virtual controller does not answer: close any other program that uses it, or restart the virtual controller.</translation>
    </message>
</context>
<context>
    <name>HintWindow</name>
    <message>
        <source>体感校准</source>
        <translation>Calibrate motion sensor</translation>
    </message>
    <message>
        <source>请稍等,体感校准中.....</source>
        <translation>Calibrating the motion sensor, please wait…</translation>
    </message>
    <message>
        <source>摇杆扳机校准</source>
        <translation>Calibrate sticks and triggers</translation>
    </message>
    <message>
        <source>请稍等,摇杆扳机校准中.....</source>
        <translation>Calibrating the sticks and triggers, please wait…</translation>
    </message>
</context>
<context>
    <name>TestPage</name>
    <message>
        <source>震动测试</source>
        <translation>Vibration test</translation>
    </message>
    <message>
        <source>体感校准</source>
        <translation>Calibrate motion sensor</translation>
    </message>
    <message>
        <source>摇杆扳机校准</source>
        <translation>Calibrate sticks and triggers</translation>
    </message>
    <message>
        <source>请稍等,体感校准中.....</source>
        <translation>Calibrating the motion sensor, please wait…</translation>
    </message>
    <message>
        <source>请稍等,摇杆扳机校准中.....</source>
        <translation>Calibrating the sticks and triggers, please wait…</translation>
    </message>
</context>
<context>
    <name>KeyPage</name>
    <message>
        <source>Switch布局</source>
        <translation>Switch layout</translation>
    </message>
    <message>
        <source>%1：映射为 %2</source>
        <translation>%1: sends %2</translation>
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
        <translation>Keyboard</translation>
    </message>
    <message>
        <source>鼠标</source>
        <translation>Mouse</translation>
    </message>
    <message>
        <source>多媒体</source>
        <translation>Media</translation>
    </message>
</context>
<context>
    <name>LightPage</name>
    <message>
        <source>灯光开关</source>
        <translation>Light on/off</translation>
    </message>
    <message>
        <source>模式设置</source>
        <translation>Mode</translation>
    </message>
    <message>
        <source>亮度设置</source>
        <translation>Brightness</translation>
    </message>
    <message>
        <source>颜色设置</source>
        <translation>Color</translation>
    </message>
    <message>
        <source>常亮</source>
        <translation>Steady</translation>
    </message>
    <message>
        <source>呼吸</source>
        <translation>Breathing</translation>
    </message>
    <message>
        <source>自定义颜色</source>
        <translation>Custom color</translation>
    </message>
    <message>
        <source>选第一个色块后，可在右侧色环上取色</source>
        <translation>With the first swatch selected, pick any color on the wheel to the right.</translation>
    </message>
    <message>
        <source>红色</source>
        <translation>red</translation>
    </message>
    <message>
        <source>橙色</source>
        <translation>orange</translation>
    </message>
    <message>
        <source>黄色</source>
        <translation>yellow</translation>
    </message>
    <message>
        <source>绿色</source>
        <translation>green</translation>
    </message>
    <message>
        <source>青色</source>
        <translation>cyan</translation>
    </message>
    <message>
        <source>蓝色</source>
        <translation>blue</translation>
    </message>
    <message>
        <source>白色</source>
        <translation>white</translation>
    </message>
    <message>
        <source>色环</source>
        <translation>color wheel</translation>
    </message>
    <message>
        <source>方向键改变色相</source>
        <translation>Arrow keys change the hue</translation>
    </message>
</context>
<context>
    <name>MacroEditor</name>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>撤销</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>清空</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>录制中</source>
        <translation>Recording…</translation>
    </message>
    <message>
        <source>点击录制</source>
        <translation>Click to record</translation>
    </message>
    <message>
        <source>循环</source>
        <translation>Loop</translation>
    </message>
    <message>
        <source>循环间隔</source>
        <translation>Loop interval</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Off</translation>
    </message>
    <message>
        <source>按住</source>
        <translation>Hold</translation>
    </message>
    <message>
        <source>单击</source>
        <translation>Toggle</translation>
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
        <translation>The loop interval is at most %1</translation>
    </message>
    <message>
        <source>循环间隔太长，最长 %1。宏没有保存。</source>
        <translation>The loop interval is too long: at most %1. The macro was not saved.</translation>
    </message>
    <message>
        <source>第 %1 步时长（毫秒）</source>
        <translation>Step %1 duration (ms)</translation>
    </message>
    <message>
        <source>录制</source>
        <translation>Record</translation>
    </message>
    <message>
        <source>返回宏列表</source>
        <translation>Back to the macros</translation>
    </message>
    <message>
        <source>滚动按键行</source>
        <translation>Scroll the key rows</translation>
    </message>
</context>
<context>
    <name>MediaKeysTab</name>
    <message>
        <source>加音量</source>
        <translation>Volume up</translation>
    </message>
    <message>
        <source>减音量</source>
        <translation>Volume down</translation>
    </message>
    <message>
        <source>静音</source>
        <translation>Mute</translation>
    </message>
    <message>
        <source>播放</source>
        <translation>Play</translation>
    </message>
    <message>
        <source>暂停</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>截图</source>
        <translation>Screenshot</translation>
    </message>
    <message>
        <source>多任务</source>
        <translation>Task view</translation>
    </message>
    <message>
        <source>上翻页</source>
        <translation>Page up</translation>
    </message>
    <message>
        <source>下翻页</source>
        <translation>Page down</translation>
    </message>
</context>
<context>
    <name>MouseKeysTab</name>
    <message>
        <source>鼠标左键点击</source>
        <translation>Left click</translation>
    </message>
    <message>
        <source>鼠标中键点击</source>
        <translation>Middle click</translation>
    </message>
    <message>
        <source>鼠标右键点击</source>
        <translation>Right click</translation>
    </message>
    <message>
        <source>鼠标前进键点击</source>
        <translation>Forward button</translation>
    </message>
    <message>
        <source>鼠标后退键点击</source>
        <translation>Back button</translation>
    </message>
    <message>
        <source>滚轮上</source>
        <translation>Wheel up</translation>
    </message>
    <message>
        <source>滚轮下</source>
        <translation>Wheel down</translation>
    </message>
</context>
<context>
    <name>OtherPage</name>
    <message>
        <source>固件升级</source>
        <translation>Update firmware</translation>
    </message>
    <message>
        <source>体感校准</source>
        <translation>Calibrate motion sensor</translation>
    </message>
    <message>
        <source>摇杆扳机校准</source>
        <translation>Calibrate sticks and triggers</translation>
    </message>
    <message>
        <source>恢复出厂设置</source>
        <translation>Reset to factory settings</translation>
    </message>
    <message>
        <source>组合键说明</source>
        <translation>Key combinations</translation>
    </message>
    <message>
        <source>自动关机</source>
        <translation>Auto power-off after</translation>
    </message>
    <message>
        <source>分钟</source>
        <translation>minutes</translation>
    </message>
    <message>
        <source>永不</source>
        <translation>Never</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>服务器通讯异常！</source>
        <translation>Could not reach the update server.</translation>
    </message>
    <message>
        <source>获取版本信息失败！</source>
        <translation>Could not get the version information.</translation>
    </message>
    <message>
        <source>当前固件版本已是最新版本！</source>
        <translation>The firmware is up to date.</translation>
    </message>
    <message>
        <source>当前固件版本不是最新版本，是否需要升级？</source>
        <translation>Newer firmware is available. Update now?</translation>
    </message>
    <message>
        <source>未配置固件更新服务，无法检查新版本。</source>
        <translation>No firmware update service is configured, so no check can be made.</translation>
    </message>
    <message>
        <source>升级程序超出大小限制，已停止下载。</source>
        <translation>The update program exceeds the size limit; the download was stopped.</translation>
    </message>
    <message>
        <source>升级程序校验失败，已删除。</source>
        <translation>The update program failed its checksum test and was deleted.</translation>
    </message>
    <message>
        <source>无法将升级程序保存到下载文件夹。</source>
        <translation>The update program could not be saved in the download folder.</translation>
    </message>
    <message>
        <source>取消下载</source>
        <translation>Cancel download</translation>
    </message>
    <message>
        <source>服务器响应超时，已停止。</source>
        <translation>The server took too long to answer; stopped.</translation>
    </message>
    <message>
        <source>无法启动升级程序：%1</source>
        <translation>Could not start the update program: %1</translation>
    </message>
    <message>
        <source>升级程序已保存到 %1。它只能在 Windows 上运行。是否打开所在文件夹？</source>
        <translation>The update program was saved as %1. It runs on Windows only. Open its folder?</translation>
    </message>
    <message>
        <source>恢复出厂设置将清除控制器上四个配置的全部设置，是否继续？</source>
        <translation>A factory reset erases the settings of all four profiles on the controller. Continue?</translation>
    </message>
    <message>
        <source>重置设备成功！</source>
        <translation>The controller was reset to its factory settings.</translation>
    </message>
    <message>
        <source>重置设备失败！</source>
        <translation>The controller could not be reset.</translation>
    </message>
    <message>
        <source>请稍等,体感校准中.....</source>
        <translation>Calibrating the motion sensor, please wait…</translation>
    </message>
    <message>
        <source>请稍等,摇杆扳机校准中.....</source>
        <translation>Calibrating the sticks and triggers, please wait…</translation>
    </message>
    <message>
        <source>固件更新服务没有提供升级程序的校验值，因此不下载它。</source>
        <translation>The firmware update service sent no checksum for the update program, so it is not downloaded.</translation>
    </message>
    <message>
        <source>自动关机：</source>
        <translation>Auto power-off:</translation>
    </message>
</context>
<context>
    <name>StickDirectionPicker</name>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>选择</source>
        <translation>Choose</translation>
    </message>
</context>
<context>
    <name>StickPage</name>
    <message>
        <source>左摇杆</source>
        <translation>Left stick</translation>
    </message>
    <message>
        <source>右摇杆</source>
        <translation>Right stick</translation>
    </message>
    <message>
        <source>输出最大值</source>
        <translation>Maximum output</translation>
    </message>
    <message>
        <source>X反向</source>
        <translation>Invert X</translation>
    </message>
    <message>
        <source>Y反向</source>
        <translation>Invert Y</translation>
    </message>
    <message>
        <source>直线修正</source>
        <translation>Linear correction</translation>
    </message>
    <message>
        <source>外形死区</source>
        <translation>Dead zone shape</translation>
    </message>
    <message>
        <source>方形</source>
        <translation>Square</translation>
    </message>
    <message>
        <source>椭圆</source>
        <translation>Ellipse</translation>
    </message>
    <message>
        <source>纯圆</source>
        <translation>Circle</translation>
    </message>
    <message>
        <source>曲线应用</source>
        <translation>Curve mode</translation>
    </message>
    <message>
        <source>持续</source>
        <translation>Always</translation>
    </message>
    <message>
        <source>单击</source>
        <translation>Toggle</translation>
    </message>
    <message>
        <source>按住</source>
        <translation>Hold</translation>
    </message>
    <message>
        <source>自定义</source>
        <translation>Custom</translation>
    </message>
    <message>
        <source>默认</source>
        <translation>Default</translation>
    </message>
    <message>
        <source>快速</source>
        <translation>Fast</translation>
    </message>
    <message>
        <source>缓慢</source>
        <translation>Slow</translation>
    </message>
    <message>
        <source>X-物理行程</source>
        <translation>X: physical travel</translation>
    </message>
    <message>
        <source>Y-输出行程</source>
        <translation>Y: output travel</translation>
    </message>
    <message>
        <source>响应曲线</source>
        <translation>Response curve</translation>
    </message>
    <message>
        <source>实时位置</source>
        <translation>Live position</translation>
    </message>
</context>
<context>
    <name>VibrationPage</name>
    <message>
        <source>左马达</source>
        <translation>Left motor</translation>
    </message>
    <message>
        <source>右马达</source>
        <translation>Right motor</translation>
    </message>
    <message>
        <source>点击档位，马达即按该强度震动一下</source>
        <translation>Click a level to feel the motor at that strength.</translation>
    </message>
    <message>
        <source>%1 档</source>
        <translation>level %1</translation>
    </message>
</context>
<context>
    <name>TriggerPage</name>
    <message>
        <source>左扳机</source>
        <translation>Left trigger</translation>
    </message>
    <message>
        <source>右扳机</source>
        <translation>Right trigger</translation>
    </message>
    <message>
        <source>扳机宏</source>
        <translation>Trigger macro</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Off</translation>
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
        <translation>Macro trigger threshold</translation>
    </message>
    <message>
        <source>自定义</source>
        <translation>Custom</translation>
    </message>
    <message>
        <source>默认</source>
        <translation>Default</translation>
    </message>
    <message>
        <source>快速</source>
        <translation>Fast</translation>
    </message>
    <message>
        <source>缓慢</source>
        <translation>Slow</translation>
    </message>
    <message>
        <source>X-物理行程</source>
        <translation>X: physical travel</translation>
    </message>
    <message>
        <source>Y-输出行程</source>
        <translation>Y: output travel</translation>
    </message>
    <message>
        <source>响应曲线</source>
        <translation>Response curve</translation>
    </message>
</context>
</TS>
