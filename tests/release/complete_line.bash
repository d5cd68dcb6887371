# Prints what bash completion offers for a command line with the cursor at its end, one word a
# line, and "(no space)" last when it asks bash to add no blank after the word.
# Usage: bash complete_line.bash BASH_COMPLETION COMPLETION_SCRIPT LINE
set -u
source "$1"
source "$2"
line=$3
# Readline makes each "=" a word of its own, and a trailing blank starts an empty word.
read -ra COMP_WORDS <<<"${line//=/ = }"
[[ $line == *" " ]] && COMP_WORDS+=("")
COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
COMP_LINE=$line
COMP_POINT=${#line}
spec=$(complete -p "${COMP_WORDS[0]}") || exit 2
function=${spec#*-F }
function=${function%% *}
# Outside readline compopt has nothing to set; note what the completion asks of it.
no_space=""
compopt() {
  [[ " $* " == *" -o nospace "* ]] && no_space=yes
  return 0
}
COMPREPLY=()
"$function" "${COMP_WORDS[0]}" "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
((${#COMPREPLY[@]})) && printf '%s\n' "${COMPREPLY[@]}"
[[ $no_space ]] && echo "(no space)"
exit 0
