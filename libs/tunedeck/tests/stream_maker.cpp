// stream_maker.cpp: running sox and the encoders.
#include "stream_maker.h"

#include <spawn.h>
#include <sys/wait.h>

// Makes WAV test signals by running sox as a child process and waiting for it. MakeSignal builds
// the argument list, with a synthesis recipe per kind, and RunTool runs it with its output
// discarded. A failed run comes back as an empty path.
extern char** environ;

bool RunTool(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    // The pointers borrow the caller's strings, which outlive the spawn call; the cast only
    // satisfies the char* signature.
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", 0, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", 0, 0);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The return value carries the spawn error itself; errno is not consulted.
    if (rc != 0)
        return false;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid)
        return false;
    // A child ended by a signal counts as failure too, as it has no exit code.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string MakeSignal(const std::string& folder, const std::string& kind, int rate, int channels,
                       double seconds) {
    // The length is not in the name, so a second signal of the same kind, rate and channels in one
    // folder takes the same path.
    const std::string path =
        folder + "/" + kind + "-" + std::to_string(rate) + "-" + std::to_string(channels) + ".wav";
    // -D turns dithering off, which keeps silence at exact zeros, and -n stands for the absent
    // input file.
    std::vector<std::string> argv = {"sox",
                                     "-D",
                                     "-n",
                                     "-b",
                                     "16",
                                     "-r",
                                     std::to_string(rate),
                                     "-c",
                                     std::to_string(channels),
                                     path,
                                     "synth",
                                     std::to_string(seconds)};
    if (kind == "sweep") {
        argv.insert(argv.end(), {"sine", "20-10000", "vol", "-20dB"});
    } else if (kind == "tone") {
        argv.insert(argv.end(), {"sine", "440", "sine", "1250", "vol", "-6dB"});
    } else if (kind == "noise") {
        argv.insert(argv.end(), {"pinknoise", "vol", "-10dB"});
    } else if (kind == "clicks") {
        // Square bursts switching on and off every 0.25 s give the encoder attacks to meet with
        // short blocks.
        argv.insert(argv.end(), {"square", "3", "square", "700", "vol", "-12dB"});
    } else {
        // Any other kind ends here, "silence" included.
        argv.insert(argv.end(), {"sine", "0", "vol", "0"});
    }
    return RunTool(argv) ? path : std::string();
}
