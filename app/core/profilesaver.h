// Writes what the user edited into the controller: every edited section of
// the open profile, and in a section only the commands whose values differ
// from what the controller holds, all in one save bracket through the device
// queue. A section the controller confirmed becomes what it holds; one it did
// not stays edited, and the queue's saveNotConfirmed tells the user.
#pragma once

#include "profilemodel.h"

#include <QObject>
#include <QString>
#include <QVector>

#include <deque>
#include <functional>
#include <vector>

class DeviceQueue;
class SaveContext;

// One device call of a save: the section it writes and what it sends.
struct SaveCall {
    ProfileModel::Section section;
    QString name;   // the library call and its entry: "SetYButton3 A", "SetTriggerCurve"
    std::function<void(SaveContext&)> send;
};

// The calls that bring held to edited for the sections asked for, section
// by section in their order; none for a section that does not differ.
std::vector<SaveCall> savePlan(const ProfileModel::Values& edited, const ProfileModel::Values& held,
                               const QVector<ProfileModel::Section>& sections);

class ProfileSaver : public QObject {
    Q_OBJECT
public:
    using Section = ProfileModel::Section;

    enum class Refusal {
        NoProfile,   // no profile has been opened: there is nothing to write into
        NotRead,     // the open profile was not read in full: its values are not the controller's
    };
    struct Outcome {
        bool refused = false;
        Refusal refusal = Refusal::NoProfile;
        QVector<Section> confirmed;     // written, and now what the controller holds
        QVector<Section> unconfirmed;   // not confirmed: still edited
        bool succeeded() const { return !refused && unconfirmed.isEmpty(); }
    };
    using Done = std::function<void(const Outcome&)>;

    static QVector<Section> allSections();

    ProfileSaver(ProfileModel& model, DeviceQueue& queue, QObject* parent = nullptr);

    // Writes the edited sections among sections (all by default). done runs
    // on the GUI thread with the outcome: at once when the save is refused or
    // nothing differs, else once the controller has answered. A commit asked
    // for while another runs starts after it, against what that one left.
    void commit(Done done = {}, QVector<Section> sections = allSections());

    // A commit is on its way to the controller or waiting for one.
    bool running() const { return inFlight || !waiting.empty(); }

signals:
    void refused(ProfileSaver::Refusal why);
    void finished(const ProfileSaver::Outcome& outcome);

private:
    struct Request {
        Done done;
        QVector<Section> sections;
    };
    void start(Request request);
    void next();
    void report(const Request& request, const Outcome& outcome);

    ProfileModel& model;
    DeviceQueue& queue;
    bool inFlight = false;         // GUI thread only, as is waiting
    std::deque<Request> waiting;
};

Q_DECLARE_METATYPE(ProfileSaver::Outcome)
