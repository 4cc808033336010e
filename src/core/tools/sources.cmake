# Sources of core/tools: the outside programs found at start and the hand-overs to them.
target_sources(zembrix_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/tool_paths.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cad_installation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/installed_tools.cpp
  ${CMAKE_CURRENT_LIST_DIR}/quick_start.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cad_hand_over.cpp
  ${CMAKE_CURRENT_LIST_DIR}/engineering_tools.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cad_basket_job.cpp
  ${CMAKE_CURRENT_LIST_DIR}/browser_features.cpp)
