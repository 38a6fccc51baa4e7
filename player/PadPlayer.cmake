# The player as the program carries it: its bytes and one pad byte.
configure_file(${IN} ${OUT} COPYONLY)
file(APPEND ${OUT} " ")
