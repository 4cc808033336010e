# Headers that nearly every source of a library or test suite includes, compiled once for each
# kind of target and reused by the others of its kind: parsing them took about half of each
# compilation. A source still includes what it uses; the list only saves the parsing.
set(ZEMBRIX_PCH_CORE
  <algorithm> <array> <functional> <memory> <optional> <vector>
  <QByteArray> <QDir> <QFile> <QFileInfo> <QHash> <QImage> <QList> <QObject> <QRegularExpression>
  <QSet> <QString> <QStringList> <QTimer> <QUrl>)
set(ZEMBRIX_PCH_GUI ${ZEMBRIX_PCH_CORE}
  <QAction> <QApplication> <QCheckBox> <QComboBox> <QDialog> <QHBoxLayout> <QLabel> <QLineEdit>
  <QMenu> <QPainter> <QPushButton> <QToolBar> <QToolButton> <QVBoxLayout> <QWidget>)
set(ZEMBRIX_PCH_TEST_CORE ${ZEMBRIX_PCH_CORE} <QSignalSpy> <QTemporaryDir> <QTest>)
set(ZEMBRIX_PCH_TEST_GUI ${ZEMBRIX_PCH_GUI} <QSignalSpy> <QTemporaryDir> <QTest>)

# zembrix_precompile_headers(<target> <CORE|GUI|TEST_CORE|TEST_GUI>): the first target of a kind
# compiles the kind's headers, the later ones reuse them (they share its compile options).
function(zembrix_precompile_headers target kind)
  get_property(owner GLOBAL PROPERTY ZEMBRIX_PCH_OWNER_${kind})
  if(owner)
    target_precompile_headers(${target} REUSE_FROM ${owner})
    return()
  endif()
  set_property(GLOBAL PROPERTY ZEMBRIX_PCH_OWNER_${kind} ${target})
  target_precompile_headers(${target} PRIVATE ${ZEMBRIX_PCH_${kind}})
endfunction()
