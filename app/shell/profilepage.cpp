#include "profilepage.h"
#include "keyboardaccess.h"
#include "product.h"
#include "textfit.h"

#include <QEvent>
#include <QFileDialog>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStyleOption>
#include <QVariant>
#include <QDebug>

#include <memory>
#include <karvonitepad.h>

#include "configstore.h"
#include "devicequeue.h"
#include "profilejson.h"
#include "profilemodel.h"
#include "profilestore.h"
#include "paths.h"
#include "settings.h"
#include "threads.h"

int getActiveProfile() {
    int profile = -1;
    const int status = GetCurrentActiveProfile(&profile);
    return status < 0 ? status : profile;
}

ProfilePage::ProfilePage(const PageServices& services, QWidget* parent) : QWidget(parent), services(services) {
    ensureModel(this->services, this);
    setObjectName(QStringLiteral("ProfilePage"));
    resize(1400, 752);

    auto* bgWid = new QWidget(this);
    bgWid->setObjectName(QStringLiteral("bgWid"));
    bgWid->setGeometry(0, 0, 1400, 752);
    struct Deco {
        const char* name;
        QRect rect;
    };
    const Deco decorations[] = {{"handWid", {405, 134, 586, 399}},   {"lefthandWid", {309, 132, 77, 426}},
                                {"righthandWid", {1022, 132, 77, 426}}, {"lineWid", {225, 233, 87, 2}},
                                {"lineWid2", {1096, 233, 87, 2}},      {"lineWid3", {225, 467, 87, 2}},
                                {"lineWid4", {1096, 467, 87, 2}}};
    for (const Deco& d : decorations) {
        auto* w = new QWidget(this);
        w->setObjectName(QLatin1String(d.name));
        w->setGeometry(d.rect);
    }

    const QPoint cfgPos[] = {{126, 215}, {1170, 215}, {126, 448}, {1170, 448}};
    for (int i = 0; i < 4; ++i) {
        auto* b = new QPushButton(this);
        b->setObjectName(QStringLiteral("cfgButton%1").arg(i + 1));
        b->setProperty("tag", i);
        b->setCheckable(true);
        b->setAutoExclusive(true);
        b->setGeometry(QRect(cfgPos[i], QSize(120, 39)));
        b->setCursor(Qt::PointingHandCursor);
        auto* edit = new QPushButton(b);
        edit->setObjectName(QStringLiteral("cfgButtonchl%1").arg(i + 1));
        edit->setProperty("tag", i);
        edit->setGeometry(14, 10, 18, 19);
        edit->setProperty("selected", false);
        edit->setCursor(Qt::PointingHandCursor);
        auto* label = new QLabel(b);
        label->setObjectName(QStringLiteral("cfgLabel%1").arg(i + 1));
        label->setGeometry(42, 0, 65, 39);
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        label->setStyleSheet(QStringLiteral("color: white;"));
        cfgButtons << b;
        editButtons << edit;
        cfgLabels << label;
        connect(b, &QPushButton::clicked, this, [this, b] { selectProfile(b->property("tag").toInt()); });
        // The pencil of any profile opens it, selecting it first.
        connect(edit, &QPushButton::clicked, this, [this, edit] {
            bool ok = false;
            const int index = edit->property("tag").toInt(&ok);
            if (!ok)
                return;
            selectProfile(index);
            openProfile(index);
        });
    }

    // Actions, not switches: a screen reader offers them to be pressed.
    auto makeButton = [this](const char* name, QRect rect) {
        auto* b = new QPushButton(this);
        b->setObjectName(QLatin1String(name));
        b->setGeometry(rect);
        b->setCursor(Qt::PointingHandCursor);
        return b;
    };
    btnImport = makeButton("btnImport", {1033, 683, 79, 39});
    btnExport = makeButton("btnExport", {1122, 683, 79, 39});
    btnEditCfg = makeButton("btnEditCfg", {1211, 683, 79, 39});

    explinLab = new QLabel(this);
    explinLab->setObjectName(QStringLiteral("explinLab"));
    explinLab->setGeometry(825, 653, 461, 20);
    explinLab->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    explinLab->setProperty("font-size", 14);

    logoLab = new QLabel(this);
    logoLab->setObjectName(QStringLiteral("logoLab"));
    logoLab->setGeometry(610, 623, 186, 15);
    logoLab->setAlignment(Qt::AlignCenter);
    logoLab->setText(QLatin1String(kControllerModel));

    connect(btnImport, &QPushButton::clicked, this, &ProfilePage::importProfile);
    connect(btnExport, &QPushButton::clicked, this, &ProfilePage::exportProfile);
    connect(btnEditCfg, &QPushButton::clicked, this, [this] {
        const int i = checkedProfile();
        if (i >= 0)
            emit editButtons[i]->clicked();
    });

    refitOnFontChange(this, {btnEditCfg, btnExport, btnImport}, [this] { fitButtons(); });
    translateUI();
    selectActiveProfile();
}

// Qt's own dialog, so it takes the program's dark look on every desktop; it
// starts in the user's documents, never in the program's read-only folders.
QFileDialog* ProfilePage::makeExportDialog(QWidget* parent) {
    auto* dialog = new QFileDialog(parent, tr("Open Directory"), paths::documentsDir());
    dialog->setFileMode(QFileDialog::Directory);
    dialog->setOptions(QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks | QFileDialog::DontUseNativeDialog);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->resize(900, 540);
    fitFileDialogColumns(dialog);
    return dialog;
}

QFileDialog* ProfilePage::makeImportDialog(QWidget* parent) {
    auto* dialog = new QFileDialog(parent, tr("Open File"), paths::documentsDir(), tr("Config (*.json)"));
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setOptions(QFileDialog::DontUseNativeDialog);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->resize(900, 540);
    fitFileDialogColumns(dialog);
    return dialog;
}

int ProfilePage::checkedProfile() const {
    for (int i = 0; i < cfgButtons.size(); ++i) {
        if (cfgButtons[i]->isChecked())
            return i;
    }
    return -1;
}

void ProfilePage::selectProfile(int index) {
    if (index < 0 || index >= cfgButtons.size())
        return;
    ++selections;
    for (int j = 0; j < cfgButtons.size(); ++j) {
        QPushButton* edit = editButtons[j];
        edit->setProperty("selected", j == index);
        // The pencil's picture follows the property.
        edit->style()->unpolish(edit);
        edit->style()->polish(edit);
        if (j == index) {
            cfgButtons[j]->setChecked(true);
            cfgLabels[j]->setStyleSheet(QStringLiteral("color: black;"));
        } else {
            cfgLabels[j]->setStyleSheet(QStringLiteral("color: white;"));
        }
    }
}

void ProfilePage::openProfile(int index) {
    openThen(index, {});
}

void ProfilePage::openThen(int index, std::function<void()> afterRead) {
    if (index < 0 || index > 3)
        return;
    // Edits of the open profile are asked about before a read-back replaces them.
    if (confirmLeave && services.model && services.model->anyEdited()) {
        confirmLeave([this, index, afterRead] { openThen(index, afterRead); });
        return;
    }
    if (!makeCurrent(index))
        return;
    emit sigProfileOpened();
    if (services.queue && services.model)
        readBackProfile(*services.queue, *services.model, this, [afterRead](bool) {
            if (afterRead)
                afterRead();
        });
}

bool ProfilePage::makeCurrent(int index) {
    if (!services.model || !services.model->open(index))
        return false;
    ConfigStore::instance().setValue(QStringLiteral("config"), QStringLiteral("currentConfigPageId"), index,
                                     ConfigScope{1, -1});
    return true;
}

void ProfilePage::selectActiveProfile() {
    if (!services.queue)
        return;
    // Written on the queue's thread before the answer is handed back, read
    // only after it.
    auto active = std::make_shared<int>(-1);
    const int selectionsBefore = selections;
    services.queue->submit(this, [active] {
        *active = getActiveProfile();
        return *active > 0;
    }, [this, active, selectionsBefore](bool answered) {
        const int index = *active - 1;
        if (answered && index >= 0 && index <= 3)
            emit activeProfileRead(*active);
        // A profile picked while the controller answered stays picked.
        if (answered && selections == selectionsBefore && index >= 0 && index <= 3 && index < cfgButtons.size())
            selectProfile(index);
    });
}

void ProfilePage::choosePath(const std::function<QString(QWidget*)>& hook, QFileDialog* (*make)(QWidget*),
                              std::function<void(const QString&)> chosen) {
    if (hook) {
        chosen(hook(this));
        return;
    }
    // The window goes on while the dialog shows.
    QFileDialog* dialog = make(this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::finished, this, [dialog, chosen](int result) {
        const QStringList files = dialog->selectedFiles();
        chosen(result == QDialog::Accepted && !files.isEmpty() ? files.first() : QString());
    });
    dialog->open();
}

void ProfilePage::exportProfile() {
    choosePath(chooseExportDir, &ProfilePage::makeExportDialog, [this](const QString& dir) {
        if (dir.isEmpty() || !services.queue || !services.model)
            return;
        exportTo(dir);
    });
}

void ProfilePage::exportTo(const QString& dir) {
    // The buttons act on the selected profile: open it first unless it is the
    // one open now, whose unsaved key mappings are then exported as shown.
    // The user stays on this page: only an edit shows the tab pages.
    ProfileModel* model = services.model;
    const int i = checkedProfile();
    if (i >= 0 && model->profileIndex() != i && confirmLeave && model->anyEdited()) {
        confirmLeave([this, dir] { exportTo(dir); });
        return;
    }
    if (i >= 0 && model->profileIndex() != i && model->open(i)) {
        ConfigStore::instance().setValue(QStringLiteral("config"), QStringLiteral("currentConfigPageId"), i,
                                         ConfigScope{1, -1});
        readBackProfile(*services.queue, *model, this);
    }
    // Queued after the read-back, so the key map is the one it brought.
    const int profileNo = model->profileNo();
    auto read = std::make_shared<ProfileRead>();
    services.queue->submit(
        this,
        [read, profileNo] {
            *read = readProfile(profileNo, false, true);
            return read->complete;
        },
        [this, read, dir, model](bool complete) {
            QString notice;
            if (!complete) {
                qWarning("export profile failed: the controller did not answer");
                notice = tr("导出失败：控制器没有应答，未写入文件。");
            } else if (writeProfileJson(dir, profileJson(read->props, model->keyMapTable(), read->light)) !=
                       ExportResult::Written) {
                notice = tr("导出失败：无法在所选文件夹中写入文件。");
            }
            if (!notice.isEmpty())
                emit sigNotice(notice);
        },
        DeviceQueue::Kind::ReadBack);
}

void ProfilePage::importProfile() {
    choosePath(chooseImportFile, &ProfilePage::makeImportDialog, [this](const QString& file) {
        if (!file.isEmpty())
            importFrom(file);
    });
}

void ProfilePage::importFrom(const QString& file) {
    // The file is checked now; its values replace the read-back's once the
    // profile has been read, and show as unsaved edits.
    auto imported = std::make_shared<ImportedProfile>();
    const bool valid = readProfileFile(file, *imported);
    qDebug(valid ? "import profile success" : "import profile failed");
    const int i = checkedProfile();
    if (i < 0) {
        if (valid && services.model)
            services.model->applyImport(*imported);
        return;
    }
    ProfileModel* model = services.model;
    openThen(i, [valid, imported, model] {
        if (valid && model)
            model->applyImport(*imported);
    });
}

void ProfilePage::translateUI() {
    const QString names[] = {tr("配置一"), tr("配置二"), tr("配置三"), tr("配置四")};
    for (int i = 0; i < cfgLabels.size(); ++i) {
        cfgLabels[i]->setText(names[i]);
        cfgButtons[i]->setAccessibleName(names[i]);
        editButtons[i]->setAccessibleName(keyboard::within(names[i], tr("编辑")));
    }
    explinLab->setText(tr("仅对当前已选择配置有效"));
    btnEditCfg->setText(tr("编辑"));
    btnExport->setText(tr("导出"));
    btnImport->setText(tr("导入"));
    fitButtons();
}

// Right-aligned under the hint, as drawn for the Chinese words.
void ProfilePage::fitButtons() {
    fitButtonsLeftwards({btnEditCfg, btnExport, btnImport}, 1290, 10, 79, 12);
}

void ProfilePage::changeEvent(QEvent* e) {
    if (e->type() == QEvent::LanguageChange)
        translateUI();
    QWidget::changeEvent(e);
}

void ProfilePage::paintEvent(QPaintEvent*) {
    QStyleOption opt;
    opt.initFrom(this);
    QPainter p(this);
    style()->drawPrimitive(QStyle::PE_Widget, &opt, &p, this);
}
