# bash completion for karvonitectl
# Key and button names come from the tool itself ("keys --names"), so they
# are always the ones it takes; names with spaces are completed quoted.
_karvonitectl_names()
{
    local kind=$1 prefix=$2 name
    local IFS=$'\n'
    local -a names
    names=($("${COMP_WORDS[0]}" "$kind" --names 2>/dev/null))
    COMPREPLY=()
    # Letter case does not matter to the tool.
    local lower=${prefix,,}
    for name in "${names[@]}"; do
        [[ ${name,,} == "$lower"* ]] && COMPREPLY+=("$(printf '%q' "$name")")
    done
}

_karvonitectl()
{
    local cur prev words cword
    _init_completion || return
    # Skip the global options to find the command.
    local i cmd="" sub="" n=0
    for ((i = 1; i < cword; i++)); do
        case "${words[i]}" in
            --virtual-state) ((i++)) ;;
            -*) ;;
            *) if [[ -z $cmd ]]; then cmd=${words[i]}; else [[ -z $sub ]] && sub=${words[i]}; ((n++)); fi ;;
        esac
    done
    if [[ $prev == --virtual-state ]]; then
        _filedir json
        return
    fi
    if [[ -z $cmd ]]; then
        COMPREPLY=($(compgen -W "list info profile map keys buttons watch doctor help --virtual --virtual-state --help --version" -- "$cur"))
        return
    fi
    # What was typed so far, without the quotes a name with spaces needs.
    local typed=$cur
    [[ $typed == [\"\']* ]] && typed=${typed:1}
    typed=${typed//\\/}
    case $cmd in
        profile)
            if [[ -z $sub ]]; then
                COMPREPLY=($(compgen -W "active export import" -- "$cur"))
            elif [[ $sub == export || $sub == import ]] && ((n == 1)); then
                COMPREPLY=($(compgen -W "1 2 3 4" -- "$cur"))
            elif [[ $sub == export || $sub == import ]] && ((n == 2)); then
                _filedir json
            fi
            ;;
        map)
            case $n in
                0) COMPREPLY=($(compgen -W "1 2 3 4" -- "$cur")) ;;
                1) _karvonitectl_names buttons "$typed" ;;
                2) _karvonitectl_names keys "$typed" ;;
            esac
            ;;
        keys|buttons)
            ((n == 0)) && COMPREPLY=($(compgen -W "--names" -- "$cur"))
            ;;
        help)
            COMPREPLY=($(compgen -W "list info profile map keys buttons watch doctor" -- "$cur"))
            ;;
    esac
} &&
    complete -F _karvonitectl karvonitectl
