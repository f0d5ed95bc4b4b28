# Project code builds warning-free; third-party headers come in as system includes through the imported targets.
function(velkora_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion
                                           -Wnon-virtual-dtor -Wcast-align -Werror)
endfunction()
