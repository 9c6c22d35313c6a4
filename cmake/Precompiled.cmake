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
# Under a unity build (cmake/Unity.cmake) a target compiles one file per batch. Precompiling
# the headers takes 10 to 20 seconds and spares a batch about 2.5 seconds of reading them, so
# it pays off from about six batches on.
set(KRM_PCH_MIN_BATCHES 6)

# krm_precompile(<target> <units> KIND <kind> DEPS <dep>... [OPTIONS <option>...]
#                HEADERS <header>...): gives
# <target> the precompiled header of its kind when it has at least KRM_PCH_MIN_UNITS units
# (<units> is the list of its .cpp files), or at least KRM_PCH_MIN_BATCHES batches of them
# under a unity build. Not with Clang (the fuzz build): its precompiled header records the
# folder it was made in, so the compiler cache would miss every unit in a clone in another
# folder; those few units cost less built without one and cached.
#
# The header is made once per kind (one list of headers, one set of compile flags) by a
# target of its own, krm_pch_<kind>, and reused by every target of that kind. That target
# links only <dep>..., the fewest libraries every target of the kind links, so that it
# defines no macro a target of the kind lacks: GCC drops a precompiled header made with a
# definition the unit does not have, silently (-Winvalid-pch makes it say so). It compiles
# with <option>..., the compile options every target of the kind has (its optimisation).
function(krm_precompile target units)
  cmake_parse_arguments(ARG "" "KIND" "DEPS;OPTIONS;HEADERS" ${ARGN})
  list(LENGTH units count)
  set(minimum ${KRM_PCH_MIN_UNITS})
  if(KRM_UNITY_BUILD AND KRM_UNITY_BATCH_SIZE GREATER 1)
    math(EXPR count "(${count} + ${KRM_UNITY_BATCH_SIZE} - 1) / ${KRM_UNITY_BATCH_SIZE}")
    set(minimum ${KRM_PCH_MIN_BATCHES})
  endif()
  if(count LESS minimum OR CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    return()
  endif()
  set(maker krm_pch_${ARG_KIND})
  if(NOT TARGET ${maker})
    set(source ${PROJECT_BINARY_DIR}/krm_pch/${ARG_KIND}.cpp)
    file(CONFIGURE OUTPUT ${source} CONTENT "// Makes the precompiled header of its kind.\n")
    add_library(${maker} OBJECT ${source})
    set_target_properties(${maker} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
    target_link_libraries(${maker} PRIVATE ${ARG_DEPS})
    target_compile_options(${maker} PRIVATE ${ARG_OPTIONS})
    target_precompile_headers(${maker} PRIVATE ${ARG_HEADERS})
  endif()
  target_precompile_headers(${target} REUSE_FROM ${maker})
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
