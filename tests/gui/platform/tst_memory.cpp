#include "platform/Memory.h"
#include "platform/SystemFiles.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <sys/resource.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

constexpr quint64 MiB = 1024 * 1024;
constexpr quint64 GiB = 1024 * MiB;

// A set of /proc and /sys files: path under the root, content.
using SystemFiles = QList<std::pair<QString, QByteArray>>;

QByteArray Kilobytes(quint64 bytes) {
    return QByteArray::number(bytes / 1024) + " kB";
}

QByteArray MemInfo(quint64 available) {
    return "MemTotal:       99999999 kB\nMemFree:        1 kB\nMemAvailable:   " + Kilobytes(available) +
           "\nBuffers:        1 kB\n";
}

// A figure of the process's own status file ("VmSize:", "VmData:"), in bytes; 0 where it cannot be read.
quint64 RealStatus(const QByteArray& name) {
    QFile status(u"/proc/self/status"_s);
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(name))
            return line.mid(name.size()).trimmed().split(' ').value(0).toULongLong() * 1024;
    return 0;
}

// One of the process's own limits, and the status figure the kernel counts against it.
struct Resource {
    int resource;
    QByteArray counted;
};
const Resource AddressSpace{RLIMIT_AS, "VmSize:"};
const Resource Data{RLIMIT_DATA, "VmData:"};

// Sets one of the process's own limits this far above what it counts now (in whole kilobytes), or lifts it, for as
// long as it lives; the limit it had comes back after.
class ProcessLimit {
public:
    ProcessLimit(const Resource& resource, std::optional<quint64> above) : resource_(resource.resource) {
        if (::getrlimit(resource_, &old_) != 0)
            return;
        struct rlimit limit = old_;
        if (above) {
            const quint64 size = RealStatus(resource.counted);
            if (size == 0)
                return;
            limit.rlim_cur = static_cast<rlim_t>((size / 1024 + 1) * 1024 + *above);
        } else {
            limit.rlim_cur = RLIM_INFINITY;
        }
        if (old_.rlim_max != RLIM_INFINITY && old_.rlim_max < limit.rlim_cur)
            return;
        set_ = ::setrlimit(resource_, &limit) == 0;
        limit_ = above ? limit.rlim_cur : 0;
    }
    ~ProcessLimit() {
        if (set_)
            ::setrlimit(resource_, &old_);
    }
    ProcessLimit(const ProcessLimit&) = delete;
    ProcessLimit& operator=(const ProcessLimit&) = delete;

    // Whether the limit asked for is in force (the hard limit may be too low for it), and the limit set.
    bool set() const { return set_; }
    quint64 limit() const { return limit_; }

private:
    int resource_;
    struct rlimit old_ {};
    bool set_ = false;
    quint64 limit_ = 0;
};

// A group's memory.stat in the unified hierarchy, in the kernel's order: "file" counts shared memory, which is on the
// anonymous lists with the anonymous pages, while active_file and inactive_file do not.
QByteArray GroupStat(quint64 anon, quint64 shmem, quint64 activeFile, quint64 inactiveFile) {
    const auto n = [](quint64 bytes) { return QByteArray::number(bytes); };
    return "anon " + n(anon) + "\nfile " + n(shmem + activeFile + inactiveFile) + "\nkernel " + n(24 * MiB) +
           "\nshmem " + n(shmem) + "\nfile_mapped " + n(activeFile / 8) + "\ninactive_anon " + n(anon + shmem) +
           "\nactive_anon 4096\ninactive_file " + n(inactiveFile) + "\nactive_file " + n(activeFile) +
           "\nunevictable 0\nslab_reclaimable " + n(2 * MiB) + "\n";
}

} // namespace

class tst_Memory : public QObject {
    Q_OBJECT
private slots:
    // The room is the tightest of what the system, the address-space and data limits and the memory control groups
    // leave. "limit room" and "data room" ask for an address-space or data limit that leaves that much above the
    // size the status file gives (VmSize, VmData); a row without one lifts it.
    void roomIsTheTightestLimit_data() {
        QTest::addColumn<SystemFiles>("files");
        QTest::addColumn<quint64>("limitRoom");
        QTest::addColumn<quint64>("dataRoom");
        QTest::addColumn<quint64>("expected");
        const auto meminfo = std::pair(u"proc/meminfo"_s, MemInfo(6 * GiB));
        const quint64 none = 0;
        QTest::newRow("only the memory available") << SystemFiles{meminfo} << none << none << 6 * GiB;

        QTest::newRow("address-space limit tighter than the memory available")
            << SystemFiles{meminfo} << 3 * GiB << none << 3 * GiB;
        QTest::newRow("address-space limit looser than the memory available")
            << SystemFiles{meminfo} << 7 * GiB << none << 6 * GiB;
        QTest::newRow("data limit tighter than the address-space limit")
            << SystemFiles{meminfo} << 3 * GiB << 2 * GiB << 2 * GiB;
        QTest::newRow("data limit looser than the address-space limit")
            << SystemFiles{meminfo} << 2 * GiB << 3 * GiB << 2 * GiB;

        const auto v2 = std::pair(u"proc/self/cgroup"_s, QByteArray("0::/user.slice/app.scope\n"));
        const QString leaf = u"sys/fs/cgroup/user.slice/app.scope/"_s;
        const QString parent = u"sys/fs/cgroup/user.slice/"_s;
        const auto group = [&](const QString& folder, quint64 limit, quint64 current, const QByteArray& stat) {
            SystemFiles files{{folder + u"memory.max"_s, QByteArray::number(limit) + '\n'},
                              {folder + u"memory.current"_s, QByteArray::number(current) + '\n'}};
            if (!stat.isNull())
                files << std::pair(folder + u"memory.stat"_s, stat);
            return files;
        };
        QTest::newRow("control group limit, less what the group uses")
            << SystemFiles{meminfo, v2} + group(leaf, 2 * GiB, 1536 * MiB, GroupStat(1500 * MiB, 0, 0, 0)) << none
            << none << 512 * MiB;
        QTest::newRow("file pages, active and inactive, count as room")
            << SystemFiles{meminfo, v2} +
                   group(leaf, 2 * GiB, 1536 * MiB, GroupStat(1000 * MiB, 0, 300 * MiB, 200 * MiB))
            << none << none << 1012 * MiB;
        // No reserve is kept from the file pages: the room is to the byte the limit less the rest.
        QTest::newRow("a container at its limit, its file pages mostly active")
            << SystemFiles{meminfo, v2} +
                   group(leaf, 2 * GiB, 2 * GiB, GroupStat(480 * MiB, 24 * MiB, 1485 * MiB, 35 * MiB))
            << none << none << 1520 * MiB;
        QTest::newRow("a moment over its limit, with file pages")
            << SystemFiles{meminfo, v2} +
                   group(leaf, 4 * GiB, 4 * GiB + 2 * MiB, GroupStat(1100 * MiB, 0, 2970 * MiB, MiB))
            << none << none << 2969 * MiB;
        QTest::newRow("shared memory stays taken, though the group counts it as file")
            << SystemFiles{meminfo, v2} + group(leaf, GiB, GiB, GroupStat(150 * MiB, 600 * MiB, 200 * MiB, 50 * MiB))
            << none << none << 250 * MiB;
        QTest::newRow("its memory taken by programs: refused but for its few file pages")
            << SystemFiles{meminfo, v2} + group(leaf, 2 * GiB, 2 * GiB + MiB, GroupStat(2000 * MiB, 0, 3 * MiB, MiB))
            << none << none << 3 * MiB;
        // The kernel keeps neither figure exact at every moment: the file pages may count more than the use.
        QTest::newRow("file pages counted above what the group uses")
            << SystemFiles{meminfo, v2} + group(leaf, GiB, 500 * MiB, GroupStat(0, 0, 480 * MiB, 40 * MiB)) << none
            << none << GiB;
        QTest::newRow("group uses more than its limit, all of it taken")
            << SystemFiles{meminfo, v2} + group(leaf, 1000, 5000, GroupStat(5000, 0, 0, 0)) << none << none
            << quint64(0);
        // Where what the group uses cannot be told apart from what it would give back, a load may take up to its
        // limit, and never more.
        QTest::newRow("no memory.stat: the group's limit")
            << SystemFiles{meminfo, v2} + group(leaf, 2 * GiB, 2 * GiB - MiB, {}) << none << none << 2 * GiB;
        QTest::newRow("memory.stat without the file lines: the group's limit")
            << SystemFiles{meminfo, v2} +
                   group(leaf, 2 * GiB, 2 * GiB - MiB, "anon " + QByteArray::number(GiB) + "\nshmem 0\n")
            << none << none << 2 * GiB;
        QTest::newRow("memory.stat with one of the file lines: the group's limit")
            << SystemFiles{meminfo, v2} +
                   group(leaf, 2 * GiB, 2 * GiB - MiB, "anon 1\ninactive_file " + QByteArray::number(100 * MiB) + '\n')
            << none << none << 2 * GiB;
        QTest::newRow("a group above is tighter")
            << SystemFiles{meminfo, v2} + group(leaf, 2 * GiB, 1536 * MiB, GroupStat(1000 * MiB, 0, 400 * MiB, 0)) +
                   group(parent, 4 * GiB, 3900 * MiB, GroupStat(3200 * MiB, 0, 500 * MiB, 100 * MiB))
            << none << none << 796 * MiB;
        QTest::newRow("no limit on the group")
            << SystemFiles{meminfo, v2, {leaf + u"memory.max"_s, "max\n"}, {leaf + u"memory.current"_s, "10\n"}} << none
            << none << 6 * GiB;
        QTest::newRow("the unified hierarchy beside the older one")
            << SystemFiles{meminfo,
                           {u"proc/self/cgroup"_s, "0::/app\n"},
                           {u"sys/fs/cgroup/unified/app/memory.max"_s, QByteArray::number(GiB) + '\n'},
                           {u"sys/fs/cgroup/unified/app/memory.current"_s, QByteArray::number(256 * MiB) + '\n'},
                           {u"sys/fs/cgroup/unified/app/memory.stat"_s, GroupStat(256 * MiB, 0, 0, 0)}}
            << none << none << 768 * MiB;

        // The older hierarchy's own figures leave out the groups below; its total_ figures count them, and their
        // file figures leave out shared memory as the unified hierarchy's do.
        const QString v1 = u"sys/fs/cgroup/memory/job/"_s;
        QTest::newRow("memory controller of the older hierarchy")
            << SystemFiles{meminfo,
                           {u"proc/self/cgroup"_s, "9:name=systemd:/\n4:cpu,memory:/job\n1:cpu:/\n0::/\n"},
                           {v1 + u"memory.limit_in_bytes"_s, QByteArray::number(GiB) + '\n'},
                           {v1 + u"memory.usage_in_bytes"_s, QByteArray::number(900 * MiB) + '\n'},
                           {v1 + u"memory.stat"_s,
                            "cache 1\nrss 1\nshmem 0\ninactive_file 1\nactive_file 1\nhierarchical_memory_limit " +
                                QByteArray::number(GiB) + "\ntotal_cache " + QByteArray::number(300 * MiB) +
                                "\ntotal_rss " + QByteArray::number(600 * MiB) + "\ntotal_shmem " +
                                QByteArray::number(200 * MiB) + "\ntotal_inactive_anon " +
                                QByteArray::number(800 * MiB) + "\ntotal_inactive_file " +
                                QByteArray::number(40 * MiB) + "\ntotal_active_file " + QByteArray::number(60 * MiB) +
                                '\n'}}
            << none << none << 224 * MiB;

        QTest::newRow("all four: the group is tightest")
            << SystemFiles{meminfo, v2} + group(leaf, GiB, GiB, GroupStat(900 * MiB, 0, 48 * MiB, 16 * MiB)) << 2 * GiB
            << GiB << 64 * MiB;
        QTest::newRow("all four: the data limit is tightest")
            << SystemFiles{meminfo, v2} + group(leaf, 8 * GiB, 8 * GiB, GroupStat(GiB, 0, 6451 * MiB, 741 * MiB))
            << 4 * GiB << 768 * MiB << 768 * MiB;
    }
    void roomIsTheTightestLimit() {
        QFETCH(SystemFiles, files);
        QFETCH(quint64, limitRoom);
        QFETCH(quint64, dataRoom);
        QFETCH(quint64, expected);

        QTemporaryDir root;
        QVERIFY(root.isValid());
        // The real limits are the process's own: each is set well above what the process has, so that the test may
        // still take memory while the status file says how much room it leaves. A row without one runs with none.
        const ProcessLimit limit(AddressSpace, limitRoom > 0 ? std::optional(16 * GiB) : std::nullopt);
        const ProcessLimit data(Data, dataRoom > 0 ? std::optional(16 * GiB) : std::nullopt);
        if (!limit.set() || !data.set())
            QSKIP("the hard address-space or data limit is too low for this row");
        QByteArray status = "Name:\ttst_memory\nVmPeak:\t1 kB\n";
        if (limitRoom > 0)
            status += "VmSize:\t" + Kilobytes(limit.limit() - limitRoom) + '\n';
        status += "VmRSS:\t1 kB\n";
        if (dataRoom > 0)
            status += "VmData:\t" + Kilobytes(data.limit() - dataRoom) + "\nVmStk:\t132 kB\n";
        files << std::pair(u"proc/self/status"_s, status);
        for (const auto& [path, content] : files) {
            QVERIFY(QDir(root.path()).mkpath(QFileInfo(path).path()));
            QFile file(root.filePath(path));
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(content) == content.size());
        }
        platform::SetSystemRoot(root.path());
        const auto reset = qScopeGuard([] { platform::SetSystemRoot({}); });

        QCOMPARE(platform::MemoryRoom(), std::optional<quint64>(expected));
        QVERIFY(!platform::ExceedsAvailableMemory(expected));
        QVERIFY(platform::ExceedsAvailableMemory(expected + 1));
    }

    // Where a figure cannot be read, the others still count: no meminfo gives the machine's memory, and a limit with
    // no figure to subtract leaves the whole limit.
    void missingFiguresFallBack_data() {
        QTest::addColumn<bool>("addressSpace");
        QTest::newRow("address-space limit") << true;
        QTest::newRow("data limit") << false;
    }
    void missingFiguresFallBack() {
        QFETCH(bool, addressSpace);
        const ProcessLimit noLimit(AddressSpace, std::nullopt);
        const ProcessLimit noData(Data, std::nullopt);
        if (!noLimit.set() || !noData.set())
            QSKIP("the hard address-space or data limit is too low for this test");
        QTemporaryDir root;
        QVERIFY(root.isValid());
        platform::SetSystemRoot(root.path());
        const auto reset = qScopeGuard([] { platform::SetSystemRoot({}); });
        const quint64 machine = quint64(::sysconf(_SC_PHYS_PAGES)) * quint64(::sysconf(_SC_PAGE_SIZE));
        QCOMPARE(platform::MemoryRoom(), std::optional<quint64>(machine));

        const ProcessLimit limit(addressSpace ? AddressSpace : Data, 16 * GiB);
        if (!limit.set())
            QSKIP("the hard limit is too low to set one above what the process has");
        QCOMPARE(platform::MemoryRoom(), std::optional<quint64>(std::min<quint64>(machine, limit.limit())));
    }

    // Without the seam the process's own figures are read: a limit just above what it counts leaves little room.
    void theProcessOwnFiguresAreRead_data() {
        QTest::addColumn<bool>("addressSpace");
        QTest::newRow("address-space limit") << true;
        QTest::newRow("data limit") << false;
    }
    void theProcessOwnFiguresAreRead() {
        QFETCH(bool, addressSpace);
        const ProcessLimit limit(AddressSpace, addressSpace ? std::optional(64 * MiB) : std::nullopt);
        const ProcessLimit data(Data, addressSpace ? std::nullopt : std::optional(64 * MiB));
        if (!limit.set() || !data.set())
            QSKIP("the hard address-space or data limit is too low for this test");
        const std::optional<quint64> room = platform::MemoryRoom();
        QVERIFY(room);
        QVERIFY2(*room <= 64 * MiB + 1024 && *room > 32 * MiB, qPrintable(QString::number(*room)));
        QVERIFY(platform::ExceedsAvailableMemory(128 * MiB));
    }
};

QTEST_GUILESS_MAIN(tst_Memory)
#include "tst_memory.moc"
