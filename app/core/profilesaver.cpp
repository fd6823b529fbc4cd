/*
 * Builds and runs saves of the edited profile into the controller. savePlan compares edited
 * against held values section by section and turns each difference into a SaveCall whose send
 * closure holds its own copy of the values to send. start runs the whole plan on the device queue
 * inside one StartSaveProfile/EndSaveProfileCmd bracket, then in the completion callback sorts
 * each written section into confirmed or unconfirmed and hands confirmed ones to the model.
 * inFlight and the waiting deque keep commits one at a time, and next() starts the oldest waiting
 * one after a save has reported.
 */
#include "profilesaver.h"

#include "devicequeue.h"
#include "devicewrite.h"
#include "keytable.h"
#include "profilefields.h"
#include "settings.h"
#include "threads.h"

#include <karvonitepad.h>

#include <array>
#include <memory>

namespace {

using Section = ProfileModel::Section;

// A key entry is [own, mapped], and a call is planned only when the mapped code differs from
// held's for the same button. A button missing from held compares against value(1) of an empty
// vector, which is 0. Example: edited A=[5,30] with held A=[5,30] is skipped, while held A=[5,31]
// plans one call named after the setter for 30 and "A".
void planKeys(std::vector<SaveCall>& plan, const ProfileModel::Values& edited, const ProfileModel::Values& held)
{
    for (auto it = edited.keys.cbegin(); it != edited.keys.cend(); ++it) {
        const int own = it.value().value(0);
        const quint32 mapped = quint32(it.value().value(1));
        if (int(mapped) == held.keys.value(it.key()).value(1))
            continue;
        plan.push_back({Section::Keys, QStringLiteral("%1 %2").arg(QLatin1String(keyMappingSetter(mapped)), it.key()),
                        [own, mapped](SaveContext& c) { sendKeyMapping(c, own, mapped); }});
    }
}

// Unlike keys, a code missing from held always counts as changed, so it is planned even when
// edited holds a default pair.
void planTurbo(std::vector<SaveCall>& plan, const ProfileModel::Values& edited, const ProfileModel::Values& held)
{
    for (auto it = edited.turbo.cbegin(); it != edited.turbo.cend(); ++it) {
        const auto before = held.turbo.constFind(it.key());
        if (before != held.turbo.cend() && before.value() == it.value())
            continue;
        const int code = int(it.key());
        const QPair<int, int> entry = it.value();
        plan.push_back({Section::Turbo, QStringLiteral("SetDoubleHintSpeed %1").arg(keyNameOf(it.key())),
                        [code, entry](SaveContext& c) {
                            c.send(SetDoubleHintSpeed, code, entry.first, entry.second);
                        }});
    }
}

// A FieldCommand belongs to the section of its first field, and it is planned when any of its
// fields differs from held.
void planFields(std::vector<SaveCall>& plan, Section section, const ProfileModel::Values& edited,
                const ProfileModel::Values& held)
{
    // The whole edited record is copied into each closure, so a command that sends several fields
    // sends all of them, including those that did not change.
    const ProfileProperties record = edited.props;
    for (const FieldCommand& command : fieldCommands()) {
        // A command with no fields is never planned.
        if (command.fields.isEmpty() || ProfileModel::sectionOfField(command.fields.first()) != section)
            continue;
        bool changed = false;
        for (int f : command.fields)
            changed = changed || record.values[f] != held.props.values[f];
        if (!changed)
            continue;
        const auto send = command.send;
        plan.push_back({section, QLatin1String(command.name), [send, record](SaveContext& c) { send(c, record); }});
    }
}

} // namespace

// Calls come out in section enum order, not in the order of sections, and a section listed twice
// is still planned once because only contains() is asked.
std::vector<SaveCall> savePlan(const ProfileModel::Values& edited, const ProfileModel::Values& held,
                               const QVector<Section>& sections)
{
    std::vector<SaveCall> plan;
    for (int s = 0; s < ProfileModel::kSectionCount; ++s) {
        const Section section = Section(s);
        if (!sections.contains(section))
            continue;
        switch (section) {
        case Section::Keys:
            planKeys(plan, edited, held);
            break;
        case Section::Turbo:
            planTurbo(plan, edited, held);
            break;
        case Section::Light:
            // Lighting is one call that sends the full LightProperties whenever any light value
            // differs.
            if (ProfileModel::differs(Section::Light, edited, held)) {
                const LightProperties light = edited.light;
                plan.push_back({Section::Light, QStringLiteral("SetLightProperty"),
                                [light](SaveContext& c) { sendLight(c, light); }});
            }
            break;
        default:
            planFields(plan, section, edited, held);
            break;
        }
    }
    return plan;
}

QVector<ProfileSaver::Section> ProfileSaver::allSections()
{
    QVector<Section> all;
    for (int s = 0; s < ProfileModel::kSectionCount; ++s)
        all << Section(s);
    return all;
}

ProfileSaver::ProfileSaver(ProfileModel& model, DeviceQueue& queue, QObject* parent)
    : QObject(parent), model(model), queue(queue)
{
    // Registration lets Outcome travel through queued signal connections and QVariant.
    qRegisterMetaType<ProfileSaver::Outcome>();
}

// A commit arriving while a save is in flight waits its turn, so its plan is built later against
// what the earlier save left held.
void ProfileSaver::commit(Done done, QVector<Section> sections)
{
    Request request{std::move(done), std::move(sections)};
    if (inFlight) {
        waiting.push_back(std::move(request));
        return;
    }
    start(std::move(request));
}

// A refused save emits only refused, and any other outcome emits finished. The signal goes out
// before done runs.
void ProfileSaver::report(const Request& request, const Outcome& outcome)
{
    if (outcome.refused)
        emit refused(outcome.refusal);
    else
        emit finished(outcome);
    if (request.done)
        request.done(outcome);
}

void ProfileSaver::start(Request request)
{
    Outcome outcome;
    // profileIndex is checked first, so a missing profile reports NoProfile even when nothing was
    // read either.
    if (model.profileIndex() < 0 || !model.heldRead()) {
        // Nothing to write into, or values that were never the controller's:
        // a save now would write guesses, and counting it as done would lie.
        outcome.refused = true;
        outcome.refusal = model.profileIndex() < 0 ? Refusal::NoProfile : Refusal::NotRead;
        report(request, outcome);
        return;
    }
    std::vector<SaveCall> plan = savePlan(model.values(), model.held(), request.sections);
    // An empty plan reports an empty outcome, whose succeeded() is true, without going through the
    // queue or setting inFlight.
    if (plan.empty()) {
        report(request, outcome);
        return;
    }

    // These snapshots are taken now, so edits made while the save runs are neither sent nor marked
    // saved, and confirmSaved records exactly what was sent.
    const ProfileModel::Values sent = model.values();
    const quint64 generation = model.generation();
    const int profileNo = model.profileNo();
    const int profileIndex = model.profileIndex();
    // These are the distinct sections of the plan in plan order, and they are the only sections
    // the outcome lists.
    QVector<Section> written;
    for (const SaveCall& call : plan) {
        if (!written.contains(call.section))
            written << call.section;
    }
    // Filled on the queue's thread before the result is handed back, read
    // only after it.
    struct Result {
        bool ran = false;
        std::array<bool, ProfileModel::kSectionCount> failed{};
    };
    // Both lambdas share result and calls through shared_ptr, because the worker and the
    // completion callback each hold a copy.
    auto result = std::make_shared<Result>();
    auto calls = std::make_shared<std::vector<SaveCall>>(std::move(plan));

    const bool writesSticks = written.contains(Section::Sticks);
    const bool writesKeys = written.contains(Section::Keys);

    inFlight = true;
    queue.save(
        this,
        [result, calls, sent, profileNo, profileIndex, writesSticks, writesKeys] {
            // If the worker lambda never runs, ran stays false and every written section is
            // reported unconfirmed.
            result->ran = true;
            SaveContext context(profileNo, profileIndex);
            context.check(StartSaveProfile(profileIndex));
            for (const SaveCall& call : *calls) {
                call.send(context);
                // After a call that was not confirmed the rest are skipped:
                // their sections are not confirmed either.
                if (!context.confirmed())
                    result->failed[size_t(call.section)] = true;
            }
            // The bracket is closed exactly once, whatever happened inside it;
            // without its end nothing inside counts as stored.
            if (!context.check(EndSaveProfileCmd(profileIndex)))
                result->failed.fill(true);
            // The profile's files follow what the controller confirmed.
            if (writesSticks && !result->failed[size_t(Section::Sticks)]) {
                StickSettings sticks[2];
                stickSettingsFromProfile(sent.props, sticks);
                saveProfileIni(profileNo, sticks);
            }
            if (writesKeys && !result->failed[size_t(Section::Keys)])
                saveKeyMapIni(profileNo, sent.keys);
            // The completion callback ignores this value and relies only on the per-section
            // failures.
            return context.confirmed();
        },
        [this, request, result, sent, generation, written](bool) {
            Outcome outcome;
            for (Section section : written) {
                // A section counts as confirmed only when the worker ran and no call of that
                // section, and not the closing bracket, failed.
                const bool confirmed = result->ran && !result->failed[size_t(section)];
                (confirmed ? outcome.confirmed : outcome.unconfirmed) << section;
                // Another profile opened meanwhile has its own read-back.
                if (confirmed && model.generation() == generation)
                    model.confirmSaved(section, sent);
            }
            // inFlight is cleared before report, so a commit made from done or a signal handler
            // starts at once rather than waiting.
            inFlight = false;
            report(request, outcome);
            next();
        });
}

// Takes the oldest waiting request and does nothing while a save is in flight or none waits.
void ProfileSaver::next()
{
    if (inFlight || waiting.empty())
        return;
    Request request = std::move(waiting.front());
    waiting.pop_front();
    start(std::move(request));
}
