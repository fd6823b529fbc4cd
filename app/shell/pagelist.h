// The ten tabs of the main window, in tab order: title and factory. A page
// that lands replaces its factory here (one line).
#pragma once

#include "pageservices.h"
#include "profilemodel.h"

#include <QString>

#include <array>

class QWidget;

// The ten tabs, in tab order.
enum class PageId { Test, Keys, Sticks, Triggers, Motion, Turbo, Macros, Light, Vibration, Other };
constexpr int kPageCount = 10;

struct PageEntry {
    PageId id;
    const char* title;   // source text, translated in the MainWindow context
    QWidget* (*create)(const PageServices& services, QWidget* parent);
};

const std::array<PageEntry, kPageCount>& pageList();

// A page's name in running text, translated: its tab title without the
// letter spacing of the Chinese tabs ("按 键" -> "按键").
QString pageName(PageId id);

// The tab that shows and saves a section of the profile.
PageId pageOfSection(ProfileModel::Section section);
