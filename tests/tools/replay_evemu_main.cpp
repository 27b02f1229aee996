// replay-evemu FILE: prints each gesture the program would recognise in a
// touchpad recording (evemu format), one feedback text per line.

#include "evemu_replay.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: replay-evemu FILE\n");
        return 2;
    }
    const auto parsed = korvanta::readEvemuRecording(argv[1]);
    if (!parsed.recording) {
        std::fprintf(stderr, "replay-evemu: %s: %s\n", argv[1], parsed.error.c_str());
        return 1;
    }
    for (const QString& text : korvanta::replayEvemuRecording(*parsed.recording))
        std::printf("%s\n", text.toUtf8().constData());
    return 0;
}
