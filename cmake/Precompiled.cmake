# Precompiled headers: the Qt and standard headers nearly every unit includes, and for targets
# that use widgets the widget headers most units reach through the forms and controls. The
# widget list is kept short: a larger header costs every unit more to load than it saves.
set(KRM_PCH_QT
  <QString> <QStringList> <QByteArray> <QList> <QHash> <QMap>
  <functional> <memory> <string> <vector>)
set(KRM_PCH_WIDGETS
  <QApplication> <QWidget> <QDialog> <QFrame> <QLabel> <QLineEdit> <QPushButton> <QCheckBox>
  <QComboBox> <QPlainTextEdit> <QMdiArea> <QMdiSubWindow> <QMenu> <QAction> <QMessageBox>
  <QHeaderView> <QScrollBar> <QBoxLayout> <QPainter> <QKeyEvent>)

# A precompiled header pays off once it serves a few units; below that it only adds a compile.
set(KRM_PCH_MIN_UNITS 3)

# krm_precompile(<target> <units> <header>...): precompiles the headers for <target> when it
# has at least KRM_PCH_MIN_UNITS units (<units> is the list of its .cpp files). Not with Clang
# (the fuzz build): its precompiled header records the folder it was made in, so the compiler
# cache would miss every unit in a clone in another folder; those few units cost less built
# without one and cached.
function(krm_precompile target units)
  list(LENGTH units count)
  if(count LESS KRM_PCH_MIN_UNITS OR CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    return()
  endif()
  target_precompile_headers(${target} PRIVATE ${ARGN})
endfunction()

# krm_links_widgets(<out> <dep>...): whether any of the dependencies reaches Qt6::Widgets,
# directly or through the libraries it links.
function(krm_links_widgets out)
  set(found OFF)
  set(pending ${ARGN})
  set(seen)
  while(pending AND NOT found)
    list(POP_FRONT pending dep)
    if(dep IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${dep})
    if(dep STREQUAL "Qt6::Widgets")
      set(found ON)
    elseif(TARGET ${dep})
      get_target_property(links ${dep} INTERFACE_LINK_LIBRARIES)
      if(links)
        list(APPEND pending ${links})
      endif()
    endif()
  endwhile()
  set(${out} ${found} PARENT_SCOPE)
endfunction()
