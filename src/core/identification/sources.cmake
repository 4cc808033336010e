# Sources of core/identification: what the search field does with its text, through the
# search and the identification services.
target_sources(zembrix_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/search_input.cpp)

# The clipboard monitor and the look-up of a copied text.
target_sources(zembrix_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/clipboard_lookup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/clipboard_monitor.cpp)

# Configuring and checking the shown product on the online and offline roads.
target_sources(zembrix_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/configure_roads.cpp)
