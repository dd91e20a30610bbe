// signature_test.cpp: the signature check against keys and signatures made here with libsodium,
// damaged files, signatures and key files, and the build's signing tool end to end.
#include "platform/files/atomic_file.h"
#include "platform/signature/signature.h"
#include "tests/support/test_paths.h"

#include <gtest/gtest.h>
#include <sodium.h>

#include <cstdlib>
#include <functional>

namespace {

namespace fs = std::filesystem;
using namespace platform;

// Runs the signature check on real files in a temporary directory, with fresh keys made for the
// tests. The fixture writes a public key file and points LUMOWIN_SIGNATURE_KEY at it, which
// ReadSignedFile looks up on each call; tests then write a file and its ".sig" and compare the
// result. That variable belongs to the whole process, so the tests that set it also unset it. The
// last test runs the signing tool as a separate process and feeds its output to the same check.
class TempDir {
public:
    TempDir() {
        // mkdtemp overwrites the six X in place, so it needs a writable string and not a literal.
        std::string tmpl = (fs::temp_directory_path() / "lumo-sig-XXXXXX").string();
        path_ = mkdtemp(tmpl.data());
    }
    ~TempDir() {
        // The error_code overload reports a failed removal without throwing out of the destructor.
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

struct KeyPair {
    // Sized before the constructor body runs, because libsodium writes the keys through bare
    // pointers and cannot grow a string.
    std::string publicKey = std::string(kSignaturePublicKeyBytes, '\0');
    std::string secretKey = std::string(kSignatureSecretKeyBytes, '\0');
    KeyPair() {
        crypto_sign_keypair(reinterpret_cast<unsigned char*>(publicKey.data()),
                            reinterpret_cast<unsigned char*>(secretKey.data()));
    }
    std::string Sign(const std::string& data) const {
        std::string signature(kSignatureBytes, '\0');
        crypto_sign_detached(reinterpret_cast<unsigned char*>(signature.data()), nullptr,
                             reinterpret_cast<const unsigned char*>(data.data()), data.size(),
                             reinterpret_cast<const unsigned char*>(secretKey.data()));
        return signature;
    }
};

class SignedFiles : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_GE(sodium_init(), 0);
        keyFile_ = dir_.path() / "update-key.pub";
        ASSERT_TRUE(WriteFileAtomically(keyFile_, KeyFileText(key_.publicKey)));
        setenv("LUMOWIN_SIGNATURE_KEY", keyFile_.c_str(), 1);
    }
    void TearDown() override { unsetenv("LUMOWIN_SIGNATURE_KEY"); }

    // Replaces a file of the same name, which lets a test spoil one that is already there.
    fs::path Write(const std::string& name, const std::string& data) {
        EXPECT_TRUE(WriteFileAtomically(dir_.path() / name, data));
        return dir_.path() / name;
    }

    TempDir dir_;
    KeyPair key_;
    fs::path keyFile_;
    // Every byte value, so nothing is lost or changed on the way.
    const std::string program_ = [] {
        std::string s;
        // 7 is odd, so i * 7 modulo 256 takes each byte value once in 256 steps and twice in 512.
        // Step 37, for example, gives 259, stored as 3. Zero bytes occur at steps 0 and 256, so
        // code that stopped at a terminator would lose data.
        for (int i = 0; i < 512; ++i) {
            s.push_back(static_cast<char>(i * 7));
        }
        return s;
    }();
};

TEST_F(SignedFiles, AcceptsAFileSignedWithTheInstallKeyAndHandsBackItsBytes) {
    const auto file = Write("Mendrun2", program_);
    Write("Mendrun2.sig", key_.Sign(program_));

    std::string contents;
    std::string why;
    EXPECT_TRUE(ReadSignedFile(file, contents, &why)) << why;
    EXPECT_EQ(contents, program_);
}

TEST_F(SignedFiles, RefusesEveryDamagedOrForeignSignature) {
    KeyPair stranger;
    const std::string valid = key_.Sign(program_);
    struct Case {
        const char* what;
        std::function<void()> spoil;
    };
    // Each case spoils one thing in an otherwise valid set. The two bad key files fail at
    // different points: 64 times 'z' has the right length but does not decode, while a key cut to
    // 31 bytes gives 62 digits and fails the length test.
    const Case cases[] = {
        {"file changed after signing", [&] { Write("f", program_ + "x"); }},
        {"one bit of the file flipped",
         [&] {
             std::string data = program_;
             // Byte 100 is 700 modulo 256, or 188; the flip makes it 189 and keeps the file's
             // length.
             data[100] ^= 1;
             Write("f", data);
         }},
        {"no signature", [&] { fs::remove(dir_.path() / "f.sig"); }},
        {"short signature", [&] { Write("f.sig", valid.substr(0, 63)); }},
        {"signature one byte long", [&] { Write("f.sig", valid + "x"); }},
        {"signed by another key", [&] { Write("f.sig", stranger.Sign(program_)); }},
        {"no key file", [&] { fs::remove(keyFile_); }},
        {"key file not hex", [&] { Write("update-key.pub", std::string(64, 'z')); }},
        {"key file too short", [&] { Write("update-key.pub", KeyFileText(key_.publicKey.substr(1))); }},
        {"install key replaced", [&] { Write("update-key.pub", KeyFileText(stranger.publicKey)); }},
    };
    // The file, signature and key are all written anew before each case, so a removal or change
    // from the case before cannot cause this refusal.
    for (const Case& c : cases) {
        const auto file = Write("f", program_);
        Write("f.sig", valid);
        Write("update-key.pub", KeyFileText(key_.publicKey));
        c.spoil();
        // A marker instead of an empty string, so that even clearing contents on failure would be
        // noticed.
        std::string contents = "untouched";
        std::string why;
        EXPECT_FALSE(ReadSignedFile(file, contents, &why)) << c.what;
        EXPECT_FALSE(why.empty()) << c.what;
        EXPECT_EQ(contents, "untouched") << c.what;
    }
}

TEST(SignatureKeyFile, LiesBesideTheProgramUnlessOverridden) {
    // The environment the test was started with may already hold the variable.
    unsetenv("LUMOWIN_SIGNATURE_KEY");
    EXPECT_EQ(SignatureKeyFile(), fs::read_symlink("/proc/self/exe").parent_path() / "update-key.pub");
    setenv("LUMOWIN_SIGNATURE_KEY", "/some/test.pub", 1);
    EXPECT_EQ(SignatureKeyFile(), fs::path("/some/test.pub"));
    unsetenv("LUMOWIN_SIGNATURE_KEY");
}

TEST(SignTool, MakesAKeyOnceAndSignsWhatTheCheckAccepts) {
    TempDir dir;
    // Neither "keys" nor "BIN" exists yet, so keygen can succeed only if writing its files creates
    // the folders.
    const auto secret = dir.path() / "keys" / "update-key.sec";
    const auto pub = dir.path() / "BIN" / "update-key.pub";
    const std::string tool = lumo::test::BuildPath(LUMO_SIGN_TOOL);
    auto run = [&](const std::string& args) { return std::system((tool + " " + args).c_str()); };

    ASSERT_EQ(run("keygen " + secret.string() + " " + pub.string()), 0);
    EXPECT_EQ(fs::status(secret).permissions() & fs::perms::others_read, fs::perms::none);
    std::string firstPublic;
    ASSERT_TRUE(ReadWholeFile(pub, firstPublic));
    // A second build keeps the key pair, so files signed earlier stay valid.
    ASSERT_EQ(run("keygen " + secret.string() + " " + pub.string()), 0);
    std::string secondPublic;
    ASSERT_TRUE(ReadWholeFile(pub, secondPublic));
    EXPECT_EQ(firstPublic, secondPublic);

    const auto file = dir.path() / "lumoutil.so";
    ASSERT_TRUE(WriteFileAtomically(file, "module bytes"));
    ASSERT_EQ(run("sign " + secret.string() + " " + file.string()), 0);
    // From here the check uses the key file the tool wrote, not one made by the test.
    setenv("LUMOWIN_SIGNATURE_KEY", pub.c_str(), 1);
    std::string contents;
    EXPECT_TRUE(ReadSignedFile(file, contents));
    EXPECT_EQ(contents, "module bytes");
    unsetenv("LUMOWIN_SIGNATURE_KEY");

    // The file exists but holds 64 digits where a secret key needs 128, so the tool refuses to
    // replace it and exits with 1.
    EXPECT_NE(run("keygen " + pub.string() + " " + pub.string() + " 2>/dev/null"), 0)
        << "a public key file is not taken for a secret key";
}

} // namespace
