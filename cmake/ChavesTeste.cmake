# Throwaway minisign key pairs for the signed update tests, made once per build folder:
# "chave" signs the tests' updates, "outra" signs what must be refused. A build with tests and
# no maker key checks updates against "chave"; such a build is never shipped.
find_program(MINISIGN minisign REQUIRED)
set(CHAVES_TESTE "${PROJECT_BINARY_DIR}/chaves-teste")
file(MAKE_DIRECTORY "${CHAVES_TESTE}")
foreach(nome chave outra)
    if(NOT EXISTS "${CHAVES_TESTE}/${nome}.pub" OR NOT EXISTS "${CHAVES_TESTE}/${nome}.key")
        file(REMOVE "${CHAVES_TESTE}/${nome}.pub" "${CHAVES_TESTE}/${nome}.key")
        execute_process(COMMAND "${MINISIGN}" -G -W -p "${CHAVES_TESTE}/${nome}.pub"
                                -s "${CHAVES_TESTE}/${nome}.key"
                        INPUT_FILE /dev/null OUTPUT_QUIET ERROR_QUIET
                        RESULT_VARIABLE resultado)
        if(NOT resultado EQUAL 0)
            message(FATAL_ERROR "minisign -G failed: ${resultado}")
        endif()
    endif()
endforeach()
file(STRINGS "${CHAVES_TESTE}/chave.pub" linhas REGEX "^RW")
list(GET linhas 0 CHAVE_TESTE)
