// script_bench.cpp: the page-script engine. A loop-, string- and array-heavy program against the same
// program in Debian's python3 (which times itself; the counter "python_ratio" is our time over
// its), the cost of an object's callback that does nothing, making 200 scripted objects, calls of a
// class's members, and releasing a value nested 100,000 deep.
#include "zvscore/rect_obj.h"
#include "zvscore/value_list.h"

#include "platform/script/script_convert.h"
#include "platform/script/script_interpreter.h"

#include <QProcess>
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

namespace {

// Goes to both programs, so a change here keeps their results comparable.
constexpr int kSize = 100000;

// Mod binds tighter than +, so Chr gets codes 65 to 90. For n = 100000 the sum is 300001; the
// string has 10,000 letters, 384 of them "A" and 385 "B", and the replacement lengthens it to
// 10,385. Work thus returns 300001 + 384 + 10385 = 310770.
const char16_t kProgram[] = uR"(Function Work(n)
    Dim i, s, a(), total, count
    ReDim a(n)
    For i = 0 To n
        a(i) = i * 2
    Next
    total = 0
    For i = 0 To n
        total = total + a(i) Mod 7
    Next
    s = ""
    For i = 1 To n \ 10
        s = s & Chr(65 + i Mod 26)
    Next
    count = 0
    For i = 1 To Len(s)
        If Mid(s, i, 1) = "A" Then count = count + 1
    Next
    Work = total + count + Len(Replace(s, "B", "bb"))
End Function)";

// Must stay in step with kProgram, since their results are compared: range leaves out its end,
// hence the + 1 in each bound, and s[i - 1:i] is Mid's 1-based single letter. It prints the result
// first and the seconds per run second, parted by a space.
const char kPython[] = R"(import sys, time
def work(n):
    a = [None] * (n + 1)
    for i in range(n + 1):
        a[i] = i * 2
    total = 0
    for i in range(n + 1):
        total = total + a[i] % 7
    s = ""
    for i in range(1, n // 10 + 1):
        s = s + chr(65 + i % 26)
    count = 0
    for i in range(1, len(s) + 1):
        if s[i - 1:i] == "A":
            count = count + 1
    return total + count + len(s.replace("B", "bb"))
n = int(sys.argv[1]); runs = int(sys.argv[2])
start = time.perf_counter()
for _ in range(runs):
    result = work(n)
print(result, (time.perf_counter() - start) / runs)
)";

// Seconds per run of the Python program and its result, timed inside python3.
std::pair<double, long> PythonSecondsPerRun(int runs) {
    QProcess python;
    // With -c the script's own arguments start at sys.argv[1], so the size comes first and the
    // number of runs second.
    python.start("python3", {"-c", kPython, QString::number(kSize), QString::number(runs)});
    // waitForFinished is also false when python3 could not be started or ran over 120 seconds. The
    // zero pair then stands for "no measurement".
    if (!python.waitForFinished(120000) || python.exitCode() != 0) {
        return {0, 0};
    }
    const QStringList parts = QString::fromUtf8(python.readAllStandardOutput()).trimmed().split(' ');
    return parts.size() == 2 ? std::pair{parts[1].toDouble(), parts[0].toLong()} : std::pair{0.0, 0L};
}

platform::script::ScriptLimits Unbounded() {
    platform::script::ScriptLimits limits;
    // The time limit is still finite: 600,000 ms is ten minutes. Only the statement count is set
    // to the largest value of its type.
    limits.maxMilliseconds = 600000;
    limits.maxStatements = ~0ull;
    return limits;
}

void BM_LoopsStringsArraysAgainstPython(benchmark::State& state) {
    using namespace platform::script;
    // The interpreter is made and given its code once, before the loop, so the measured time is
    // that of running Work alone.
    Interpreter interpreter(Unbounded());
    interpreter.AddCode(kProgram);
    const Value n[] = {Value::Long(kSize)};
    long result = 0;
    std::size_t runs = 0;
    double seconds = 0;
    for (auto _ : state) {
        // Timed by hand as well, because the counters need the seconds per run inside this
        // function to set them against Python's.
        const auto start = std::chrono::steady_clock::now();
        result = ToLong(interpreter.Run(u"Work", n));
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++runs;
    }
    // Called after the loop, so the Python process adds nothing to the benchmark's own time.
    const auto [python, pythonResult] = PythonSecondsPerRun(5);
    state.counters["ours_ms"] = seconds / static_cast<double>(runs) * 1000;
    state.counters["python_ms"] = python * 1000;
    state.counters["python_ratio"] = python > 0 ? seconds / static_cast<double>(runs) / python : 0;
    // Guards against comparing programs that do different work. It also catches a failed Python
    // run, whose result of 0 differs from Work's 310770.
    if (pythonResult != result) {
        state.SkipWithError("the two programs disagree");
    }
}
BENCHMARK(BM_LoopsStringsArraysAgainstPython)->Unit(benchmark::kMillisecond);

// A click on an object whose OnClick does nothing: the callback machinery alone.
void BM_EmptyCallback(benchmark::State& state) {
    auto obj = std::make_unique<CRectObj>();
    const RECT area{0, 0, 10, 10};
    obj->SetArea(&area);
    // The code is handed over before WM_OBJ_INITSCRIPT is sent, and both come before the loop, so
    // only the click message is timed.
    obj->SetScriptCode("Sub OnClick: End Sub");
    obj->WindowProcA(WM_OBJ_INITSCRIPT, 0, 0);
    for (auto _ : state) {
        // MAKELONG packs x into the low word and y into the high one; (5, 5) lies inside the 10 x
        // 10 area set above.
        benchmark::DoNotOptimize(obj->WindowProcA(WM_LBUTTONUP, 0, MAKELONG(5, 5)));
    }
}
BENCHMARK(BM_EmptyCallback);

void BM_Make200ScriptedObjects(benchmark::State& state) {
    for (auto _ : state) {
        // Declared inside the loop, so destroying the 200 objects counts in the time along with
        // making them. The reported figure is for all 200, not for one.
        std::vector<std::unique_ptr<CRectObj>> objects;
        for (int i = 0; i < 200; ++i) {
            auto obj = std::make_unique<CRectObj>();
            obj->SetScriptCode(
                "Dim clicks\nSub OnClick: clicks = clicks + 1: End Sub\n"
                "Sub OnMouseMove: End Sub\nFunction Label(n): Label = \"item \" & n: End Function");
            obj->WindowProcA(WM_OBJ_INITSCRIPT, 0, 0);
            objects.push_back(std::move(obj));
        }
        benchmark::DoNotOptimize(objects.data());
    }
}
BENCHMARK(BM_Make200ScriptedObjects)->Unit(benchmark::kMillisecond);

// Property Let, Property Get and a method of a class object, 10,000 times each.
void BM_ClassMemberCalls(benchmark::State& state) {
    using namespace platform::script;
    Interpreter interpreter(Unbounded());
    // Each turn of the loop raises n twice, once through Get and Let and once through Bump, so
    // Work returns 20000. The object is created anew in each run and starts from 0.
    interpreter.AddCode(
        u"Class Counter\nPrivate n\nProperty Get Value: Value = n: End Property\n"
        u"Property Let Value(v): n = v: End Property\nSub Bump: n = n + 1: End Sub\nEnd Class\n"
        u"Function Work\nDim c, i: Set c = New Counter: c.Value = 0\n"
        u"For i = 1 To 10000: c.Value = c.Value + 1: c.Bump: Next\nWork = c.Value\nEnd Function");
    for (auto _ : state) {
        benchmark::DoNotOptimize(interpreter.Run(u"Work", {}));
    }
}
BENCHMARK(BM_ClassMemberCalls)->Unit(benchmark::kMillisecond);

// Building and then dropping an array nested 100,000 deep (released without recursion).
void BM_ReleaseDeeplyNestedArray(benchmark::State& state) {
    using namespace platform::script;
    Interpreter interpreter(Unbounded());
    // Each turn wraps the previous value in a new one-element array around the innermost Array(1).
    // Assigning Empty drops the outermost array and with it the whole chain, so the release
    // happens inside Work and is timed together with the building.
    interpreter.AddCode(u"Function Work\nDim a: a = Array(1)\nFor i = 1 To 100000: a = Array(a): Next\n"
                        u"a = Empty\nEnd Function");
    for (auto _ : state) {
        interpreter.Run(u"Work", {});
    }
}
BENCHMARK(BM_ReleaseDeeplyNestedArray)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
