// fake_browser.cpp: a program that stands for the installed web browser; only its version record
// (file version "5.00.2919.6307") is read.
int main() {
    return 0;
}
