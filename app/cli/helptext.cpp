/*
 * Keeps the tool's help in one table of subcommands and renders it three ways: full help, the help
 * of one command, and a roff man page. Each renderer walks the table in its order and appends the
 * shared option, environment and exit-code texts where its form needs them. The plain-text forms
 * wrap prose to 78 columns with wrap. manPage leaves wrapping to roff and only escapes the text
 * with roffEscape.
 */
#include "helptext.h"

#include <QStringList>

namespace {

// These texts are already laid out with their own line ends. They are printed as they are, never
// passed through wrap.
const char* const kOptions =
    "  --virtual              use a virtual controller run inside the tool (its memory is\n"
    "                         the program's: ~/.local/share/karvonite/virtual-controller.json)\n"
    "  --virtual-state FILE   memory file of that virtual controller (implies --virtual)\n"
    "  -h, --help             this text; COMMAND --help for one command\n"
    "  --version              the tool's version\n";

const char* const kEnvironment =
    "KARVONITE_HID_BUS=DIR   talk to the virtual HID bus in DIR (karvonite-virtualpad --bus DIR)\n"
    "                        instead of the system's HID devices.\n";

// The numbers match the ExitCode values that the subcommands return.
const char* const kExitCodes =
    "  0  done\n"
    "  1  usage error\n"
    "  2  no controller found (doctor: none can be opened)\n"
    "  3  the controller did not answer or did not confirm\n"
    "  4  bad file: an import file that cannot be read or is not a valid profile, an\n"
    "     export target that cannot be written, or standard output that cannot be\n"
    "     written (any command)\n"
    "Arguments and files are checked before the controller is looked for.\n";

} // namespace

const QVector<CommandHelp>& commandHelp()
{
    // The table is a function-local static, built on the first call and never rebuilt, so the
    // pointers findCommandHelp returns stay valid for the whole run. Its order is the order of the
    // help and of the man page.
    static const QVector<CommandHelp> list = {
        {"list", "list", "Show the controller found, with its IDs, path and firmware version.",
         "The firmware version is written as the program's settings show it and the firmware service "
         "compares it: eight hexadecimal digits (01020007)."},
        {"info", "info", "Show the controller's identity, active profile, lighting and sleep time.", ""},
        {"profile active", "profile active",
         "Show the active profile (1-4).",
         "The controller changes its active profile only with its own profile button: no command can "
         "set it, and \"profile active N\" is refused."},
        {"profile export", "profile export N FILE|-",
         "Write profile N (1-4) as a JSON profile file (- for standard output).",
         "The file is the program's profile format (key map, triggers, sticks, vibration, motion "
         "sensing, lighting) with the turbo settings added under \"turbo\"; the program ignores "
         "that member when it imports the file. FILE is a regular file or a new one: it is written "
         "through a temporary file that replaces it only when complete; a device or a FIFO is "
         "refused with exit code 4 (use - for standard output). When the controller does not answer "
         "every read, nothing is written (exit code 3)."},
        {"profile import", "profile import N FILE|-",
         "Write a whole JSON profile file into profile N (1-4) and read it back to confirm.",
         "The whole file is checked before anything is written: a missing or out-of-range value, "
         "an unknown button or key name, or a file that is not a regular file ends the command with "
         "exit code 4 and changes nothing. Key map, sticks, triggers, motion sensing, lighting and "
         "turbo are written inside one save bracket, the vibration strengths right after it; then "
         "the profile is read back, and any value that differs is listed (exit code 3). A setting "
         "the controller does not confirm stops the writing: the rest is not sent, the bracket is "
         "closed, and the command ends with exit code 3. Buttons the "
         "file does not name keep their mapping. Vibration is stored in steps of 25; motion "
         "sensing's reverseY is kept by the controller and not written."},
        {"map", "map N BUTTON KEY",
         "Map BUTTON of profile N to KEY: a controller input, keyboard key, mouse button or media key. "
         "Both are named by their code (BUTTON: A, LB, L, BACK, M1...; KEY: KQ, F5, mouseLft, "
         "addVoice...) or, in any letter case, by what the program shows on them or its screen reader "
         "says in English (Q, Left Shift, Volume up, LS, Select, Start).",
         "Codes win over the program's words, and exact letter case over any other: A is the "
         "controller's A button (the keyboard's A is KA), \"Page Up\" the keyboard key and \"Page up\" "
         "the media key. A name that fits no key gets the nearest names; one that fits several keys "
         "(\"Back button\": the controller's or the mouse's) is refused with what it could mean. "
         "\"karvonitectl keys\" and \"karvonitectl buttons\" list them all. The other buttons keep their "
         "mapping; the profile is read back to confirm."},
        {"keys", "keys [--names]",
         "List every key a button can be mapped to: the program's name for it, its code and what it is.",
         "With --names, every name map takes for a key, one a line (for completion and scripts). Needs "
         "no controller."},
        {"buttons", "buttons [--names]",
         "List the 19 buttons map can change: the program's name for each, its code and what it is.",
         "With --names, every name map takes for a button, one a line. Needs no controller."},
        {"watch", "watch", "Print live input (buttons, sticks, triggers) as text lines until interrupted.",
         "Lines: \"buttons 0xMASK NAMES\", \"stick L|R X Y\", \"trigger L|R VALUE\", printed when a value "
         "changes. When the output is not read in time the oldest lines are dropped; standard error "
         "says so when it starts, and how many at the end."},
        {"doctor", "doctor",
         "Say why a controller is or is not found: the library and udev rule versions, whether udev "
         "runs, the bus in use, each controller node with its owner and mode, and how to fix it.",
         "Runs whether a controller is found or not. A node that cannot be opened is named with the "
         "reason: permission denied (the udev rule is missing or not yet applied; the fix names "
         "\"sudo udevadm control --reload && sudo udevadm trigger\", and where the rule is not "
         "installed the udev rule line gives the command that installs it), busy (another program "
         "holds it), or, on the virtual bus, not answering (a program accepts on the socket file but "
         "never greets). On the virtual bus, a bus folder that is missing, a looping link, a file or "
         "unreadable is named as such. The socket files of the virtual bus are looked at together: "
         "doctor ends within about two seconds whatever the bus holds, and counts what it had no time "
         "for. Exit code 0 when a controller can be opened, 2 otherwise."},
    };
    return list;
}

// Compares name exactly and case-sensitively, so a two-word command must be given with one space
// ("profile import"). Returns null when none matches.
const CommandHelp* findCommandHelp(const QString& name)
{
    for (const CommandHelp& c : commandHelp()) {
        if (c.name == name)
            return &c;
    }
    return nullptr;
}

namespace {

// Greedy word wrap to 78 columns, counting the indent. Splitting on spaces with empty pieces
// skipped collapses runs of spaces. A word longer than the width stays whole on its own line.
QString wrap(const QString& text, int indent)
{
    QStringList lines;
    QString line;
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // A word moves to the next line when adding it and its space would pass 78 - indent. With
        // indent 6, a 70-character line plus a 5-letter word needs 76 > 72, so the word starts a
        // new line.
        if (!line.isEmpty() && line.size() + 1 + word.size() > 78 - indent) {
            lines << line;
            line.clear();
        }
        line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + word;
    }
    if (!line.isEmpty())
        lines << line;
    const QString pad(indent, QLatin1Char(' '));
    // Every line gets the indent and the result ends with a line end, so empty text still yields
    // the indent and a line end.
    return pad + lines.join(QLatin1Char('\n') + pad) + QLatin1Char('\n');
}

// Backslashes become \e first, so the backslashes added next are not doubled. Hyphens become \- so
// they print as minus signs. A line starting with . or ' gets \& so roff does not take it as a
// request.
QString roffEscape(QString text)
{
    text.replace(QLatin1Char('\\'), QStringLiteral("\\e"));
    text.replace(QLatin1Char('-'), QStringLiteral("\\-"));
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& l : lines) {
        if (l.startsWith(QLatin1Char('.')) || l.startsWith(QLatin1Char('\'')))
            l.prepend(QStringLiteral("\\&"));
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace

QString overallHelp()
{
    QString text = QStringLiteral("Usage: karvonitectl [OPTIONS] COMMAND [ARGUMENTS]\n\n"
                                  "Scripts the KARVONITE T8 Air controller.\n\nCommands:\n");
    // Prints each usage on its own line at two spaces, with the summary wrapped under it at six.
    // Details are left to COMMAND --help.
    for (const CommandHelp& c : commandHelp())
        text += QStringLiteral("  %1\n").arg(c.usage) + wrap(c.summary, 6);
    text += QStringLiteral("\nOptions:\n") + QLatin1String(kOptions);
    text += QStringLiteral("\nEnvironment:\n") + QLatin1String(kEnvironment);
    text += QStringLiteral("\nExit codes:\n") + QLatin1String(kExitCodes);
    return text;
}

QString commandHelpText(const CommandHelp& help)
{
    QString text = QStringLiteral("Usage: karvonitectl [OPTIONS] %1\n\n").arg(help.usage) + wrap(help.summary, 0);
    // Details form a second paragraph only when present, because wrap of empty text would still
    // add a line.
    if (!help.details.isEmpty())
        text += QLatin1Char('\n') + wrap(help.details, 0);
    text += QStringLiteral("\nExit codes:\n") + QLatin1String(kExitCodes);
    return text;
}

QString manPage(const QString& version)
{
    QString t;
    // The date field of .TH is left empty, and the version goes in the source field.
    t += QStringLiteral(".TH KARVONITECTL 1 \"\" \"karvonitectl %1\" \"User Commands\"\n").arg(version);
    t += QStringLiteral(".SH NAME\nkarvonitectl \\- script the KARVONITE T8 Air controller\n");
    t += QStringLiteral(".SH SYNOPSIS\n.B karvonitectl\n[\\fIOPTIONS\\fR] \\fICOMMAND\\fR [\\fIARGUMENTS\\fR]\n");
    t += QStringLiteral(".SH COMMANDS\n");
    for (const CommandHelp& c : commandHelp()) {
        // Each command becomes a tagged paragraph: the usage in bold as the tag, then the summary
        // and details as its body. Only the table text is escaped; the requests written here are
        // literal.
        t += QStringLiteral(".TP\n.B %1\n%2\n").arg(roffEscape(c.usage), roffEscape(c.summary));
        if (!c.details.isEmpty())
            t += roffEscape(c.details) + QLatin1Char('\n');
    }
    // The preformatted constants sit inside .nf/.fi so roff keeps their columns. Each ends with a
    // line end, so .fi starts its own line.
    t += QStringLiteral(".SH OPTIONS\n.nf\n") + roffEscape(QLatin1String(kOptions)) + QStringLiteral(".fi\n");
    t += QStringLiteral(".SH ENVIRONMENT\n.nf\n") + roffEscape(QLatin1String(kEnvironment)) + QStringLiteral(".fi\n");
    t += QStringLiteral(".SH EXIT STATUS\n.nf\n") + roffEscape(QLatin1String(kExitCodes)) + QStringLiteral(".fi\n");
    return t;
}
