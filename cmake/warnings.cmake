option(BOLIMO_WERROR "Treat warnings as errors" OFF)
option(BOLIMO_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

function(bolimo_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wconversion)
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    # clang's -Wconversion also means -Wsign-conversion, which gcc's does not for C++.
    target_compile_options(${target} PRIVATE -Wno-sign-conversion)
  endif()
  if(BOLIMO_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

macro(bolimo_enable_sanitizers)
  if(BOLIMO_SANITIZE)
    # float-cast-overflow is not part of gcc's "undefined": a double too large for an int is.
    add_compile_options(-fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all
                        -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all)
  endif()
endmacro()
