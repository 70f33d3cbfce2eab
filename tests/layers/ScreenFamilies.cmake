# What the include checks of the screen families share: which folders of Classes/ are families,
# and how a check reports the includes it found out of place.

# The folders that are no screen family: the model's, the drivers', the scene base and the root.
set(not_families frame data save rules server platform sound drivers autoplay tour flow root)

# The screen families' folder names under `classes_dir`, into `out`.
function(screen_families classes_dir out)
  file(GLOB folders LIST_DIRECTORIES true ${classes_dir}/*)
  set(families)
  foreach(folder_path ${folders})
    get_filename_component(folder ${folder_path} NAME)
    if(IS_DIRECTORY ${folder_path} AND NOT folder IN_LIST not_families)
      list(APPEND families ${folder})
    endif()
  endforeach()
  set(${out} ${families} PARENT_SCOPE)
endfunction()

# Fails the check with `what`, one line of each include found out of place; nothing when none.
function(fail_on_reaching what)
  if(ARGN)
    list(JOIN ARGN "\n  " listed)
    message(FATAL_ERROR "${what}:\n  ${listed}")
  endif()
endfunction()
