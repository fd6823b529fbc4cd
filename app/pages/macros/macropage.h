// The "宏 键" tab: one card per macro button (RT, LT, M1, M2) with the first
// eight keys of its stored macro, read from the controller whenever the tab
// is shown; a card's edit button opens the macro editor on that macro.
#pragma once

#include <QMap>
#include <QString>

#include <array>
#include <vector>

#include "pagebase.h"
#include "pageservices.h"
#include "macromodel.h"

class QLabel;
class QPushButton;
class MacroEditor;

class MacroPage : public PageBase {
    Q_OBJECT
public:
    // The stored macros are read through services.device; the editor gets
    // the services too.
    explicit MacroPage(const PageServices& services, QWidget* parent = nullptr);

    static constexpr int kCards = 4;
    static constexpr int kCardKeys = 8;
    // Card i's macro button: "RT", "LT", "M1", "M2".
    static QString cardKey(int i);

    // Reads the stored macros of the open profile and redraws the cards once
    // the controller has answered; the edit buttons wait meanwhile.
    void loadMacros();
    void refreshMacroCards();
    // Opens the editor on a card's macro button, as its edit button does.
    void openEditor(int macroKey);

    MacroEditor* editor() const { return macSetUi; }
    QWidget* overview() const { return macroWid; }
    const std::vector<Macro>& macros() const { return macroList; }
    QPushButton* cardButton(int card, int key) const { return cardBtns[size_t(card)][size_t(key)]; }
    QPushButton* editButton(int card) const { return editBtns[size_t(card)]; }
    // Key name -> picture name of the card pictures.
    QString cardIconName(const QString& key);
    // The picture file a card button shows; empty when none.
    QString cardPicture(int card, int key) const { return shownPictures[size_t(card)][size_t(key)]; }

    // Parses a stored-macro stream into the page's list and redraws the cards
    // (what loadMacros does with the controller's answer).
    void takeMacroStream(const std::vector<int>& bytes);

public slots:
    void editMacro();

protected:
    void showEvent(QShowEvent* e) override;
    void translateUI() override;

private:
    void buildUi();

    PageServices services;
    std::vector<Macro> macroList;
    bool loading = false;   // a read of the stored macros runs
    QMap<QString, QString> cardIconNames;
    QWidget* macroWid;
    MacroEditor* macSetUi;
    std::array<std::array<QPushButton*, kCardKeys>, kCards> cardBtns{};
    std::array<std::array<QString, kCardKeys>, kCards> shownPictures{};
    std::array<QPushButton*, kCards> editBtns{};
};
