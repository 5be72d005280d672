# The board tool generates boards and its solver reads them back: one answer per board.
if(TARGET popurino-board)
  add_test(NAME board_tool.generate_solve
    COMMAND sh -c "out=$(\"$0\" generate --rank 10 --count 100 | \"$0\" solve) && test $(printf '%s\\n' \"$out\" | grep -c '\"clearable\":') -eq 100"
            $<TARGET_FILE:popurino-board>)
endif()
