# What an installation holds, relative to its prefix; sourced by the tests.
app_id=io.github.tarquil.Tarquil
installed_files() {
    echo bin/tarquil
    echo "share/applications/$app_id.desktop"
    for size in 16 22 24 32 48 64 128 256; do
        echo "share/icons/hicolor/${size}x${size}/apps/$app_id.png"
    done
    echo "share/icons/hicolor/scalable/apps/$app_id.svg"
    echo "share/metainfo/$app_id.metainfo.xml"
    echo share/tarquil/Tarquil.HLP
    for doc in LICENSE copyright changelog.gz; do
        echo "share/doc/tarquil/$doc"
    done
}
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
