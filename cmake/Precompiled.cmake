# Precompiled headers for the targets whose sources all pull in the same large
# headers (Qt Widgets, CLI11 and nlohmann-json, GoogleTest): each header set is
# parsed once per target instead of once per source file. TIRVOLO_PCH=OFF
# turns them off, for example to check that every file includes what it uses.
option(TIRVOLO_PCH "Precompile the large shared headers" ON)

set(TIRVOLO_PCH_STD <algorithm> <cmath> <cstdio> <functional> <map> <memory> <optional>
    <sstream> <string> <string_view> <vector>)
set(TIRVOLO_PCH_QT_CORE <QtCore/QByteArray> <QtCore/QDir> <QtCore/QFile> <QtCore/QFileInfo>
    <QtCore/QObject> <QtCore/QString> <QtCore/QStringList> <QtCore/QTimer> <QtCore/QVariant>)
set(TIRVOLO_PCH_QT_WIDGETS <QtWidgets/QApplication> <QtWidgets/QCheckBox> <QtWidgets/QComboBox>
    <QtWidgets/QGridLayout> <QtWidgets/QGroupBox> <QtWidgets/QHBoxLayout> <QtWidgets/QLabel>
    <QtWidgets/QLineEdit> <QtWidgets/QListWidget> <QtWidgets/QPushButton> <QtWidgets/QRadioButton>
    <QtWidgets/QScrollBar> <QtWidgets/QVBoxLayout> <QtWidgets/QWidget> <QtGui/QKeyEvent>
    <QtGui/QPainter>)

# tirvolo_precompile(TARGET SET...): SET is CORE_STD, QT_CORE, QT_WIDGETS, CLI
# or GTEST.
function(tirvolo_precompile target)
  if(NOT TIRVOLO_PCH)
    return()
  endif()
  set(headers ${TIRVOLO_PCH_STD})
  foreach(set IN LISTS ARGN)
    if(set STREQUAL "QT_CORE")
      list(APPEND headers ${TIRVOLO_PCH_QT_CORE})
    elseif(set STREQUAL "QT_WIDGETS")
      list(APPEND headers ${TIRVOLO_PCH_QT_CORE} ${TIRVOLO_PCH_QT_WIDGETS})
    elseif(set STREQUAL "CLI")
      list(APPEND headers <CLI/CLI.hpp> <nlohmann/json.hpp>)
    elseif(set STREQUAL "GTEST")
      list(APPEND headers <gtest/gtest.h>)
    elseif(NOT set STREQUAL "CORE_STD")
      message(FATAL_ERROR "tirvolo_precompile: unknown header set ${set}")
    endif()
  endforeach()
  target_precompile_headers(${target} PRIVATE ${headers})
endfunction()
